/*
 * Registers, once per process, lists of installed families that QFont tries in order in place of
 * the Windows family names the forms use, and builds the forms' font. FormFont runs the
 * registration itself, so its font resolves through the substitutes even when nothing else has
 * registered them yet.
 */
#include "platform/system/WindowsFonts.h"

#include <QStringList>

namespace platform {

namespace {

constexpr int FormFontPixels = 11;

const QString FormFamily = QStringLiteral("MS Sans Serif");

QStringList Faces(std::initializer_list<const char*> families)
{
    QStringList faces;
    for (const char* family : families)
        faces << QString::fromLatin1(family);
    return faces;
}

}  // namespace

void SubstituteWindowsFonts()
{
    // A function-local static set by a lambda runs the registration on the first call only, and
    // the language makes that first run thread-safe.
    static const bool substituted = [] {
        const QStringList sans = Faces({"Liberation Sans", "Arimo", "Arial", "DejaVu Sans", "Noto Sans",
                                        "FreeSans", "Sans Serif"});
        const QStringList mono = Faces({"Liberation Mono", "Cousine", "DejaVu Sans Mono", "FreeMono", "Monospace"});
        const QStringList serif = Faces({"Liberation Serif", "Tinos", "DejaVu Serif", "FreeSerif", "Serif"});
        for (const char* family : {"MS Sans Serif", "SmallFonts", "Arial"})
            QFont::insertSubstitutions(QString::fromLatin1(family), sans);
        QFont::insertSubstitutions(QStringLiteral("Courier New"), mono);
        QFont::insertSubstitutions(QStringLiteral("Times New Roman"), serif);
        return true;
    }();
    (void)substituted;
}

QFont FormFont()
{
    SubstituteWindowsFonts();
    QFont font(FormFamily);
    font.setPixelSize(FormFontPixels);
    return font;
}

}  // namespace platform
