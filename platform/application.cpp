// Program start: the application object, locale and style, then the program's WinMain.
#include "platform/win32.h"

int RunWinMain(int, char**, WinMainFunction) {
    return 1;
}
