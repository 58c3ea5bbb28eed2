// The main window's one instance. TForm1's methods are defined by the files of the handlers,
// ticks and start-up they belong to; TForm1.h names each file.

#include "app/window/TForm1.h"

TForm1* Form1 = nullptr;
