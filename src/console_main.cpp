// Valmora without windows: the start-up sequence and the command-line actions, their messages
// as lines of text. Built where the windows' toolkit is not, to run the actions in tests.

#include "startup.h"

int main(int argc, char** argv) {
  return valmora::RunProgram(
      argc, argv, [&](valmora::Platform&, valmora::CoreStart& starting_core) {
        return valmora::RunInConsole(argc, argv, starting_core, valmora::rssinventanas);
      });
}
