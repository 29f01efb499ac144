/*
 * Passes the arguments to CommandLine::Run, whose result becomes the exit code.
 */
#include "app/CommandLine.h"

int main(int argc, char** argv) {
    return horde::CommandLine::Run(argc, argv);
}
