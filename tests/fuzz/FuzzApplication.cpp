// The application object of the fuzz targets whose readers need one (widgets, fonts, timers),
// made offscreen before the first input, by libFuzzer and by the corpus main alike.

#include <QApplication>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QApplication application(*argc, *argv);
    return 0;
}
