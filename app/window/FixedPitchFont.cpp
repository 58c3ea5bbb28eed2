/*
 * Tries three steps in turn and keeps the first that QFontInfo reports as fixed pitch: the
 * typewriter style hint, then the system fixed font's family, then the first fixed-pitch family
 * installed.
 */
#include "app/window/FixedPitchFont.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

QFont WithFixedPitch(QFont font)
{
    font.setStyleHint(QFont::TypeWriter);
    if (QFontInfo(font).fixedPitch())
        return font;
    font.setFamily(QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
    if (QFontInfo(font).fixedPitch())
        return font;
    for (const QString& family : QFontDatabase::families()) {
        if (QFontDatabase::isFixedPitch(family)) {
            font.setFamily(family);
            break;
        }
    }
    return font;
}
