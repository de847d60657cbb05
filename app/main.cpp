/*
 * Runs the shared program with the game's own content registered.
 */
#include "app/program.h"
#include "content/content.h"

int main(int argc, char** argv) { return bg::runProgram(argc, argv, bg::registerContent); }
