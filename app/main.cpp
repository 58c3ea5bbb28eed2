/*
 * Entry point: hands the arguments to VarnikMain and returns its exit code.
 */
#include "app/start/AppEntry.h"

int main(int argc, char** argv)
{
    return VarnikMain(argc, argv);
}
