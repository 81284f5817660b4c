// The launcher's entry under node. Each hand-over between the host and the
// program unwinds the call stack up to the first call into WebAssembly, so
// the value main() returns would be lost: the launcher's main runs under
// another name and its status leaves through exit().
#include <cstdlib>

int zot_launcher_main(int argc, char** argv);

int main(int argc, char** argv) {
  std::exit(zot_launcher_main(argc, argv));
}
