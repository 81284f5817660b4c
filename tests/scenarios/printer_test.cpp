// Printing the calculator's steps from Solve Your Own, as a student would:
// to the printer's paper file, and with the printer off line.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class PrinterScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zot-printer-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    // Past the title, a name, Solve Your Own, the calculator on "2x=10", F6.
    std::ofstream(dir_ / "keys") << "Space \"bob\" Enter Down Down Enter \"2x=10\" F3 F6 wait 1\n"
                                 << "screen-text " << (dir_ / "screen.txt").string() << "\n";
  }
  void TearDown() override { fs::remove_all(dir_); }

  int Run(const std::string& options) {
    const std::string command = "cd " + dir_.string() + " && " + ZOT_ZOT_PATH +
                                " --headless --keys keys " + options + " > out 2>&1";
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }

  std::string Read(const std::string& name) {
    std::ifstream in(dir_ / name, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }

  fs::path dir_;
};

TEST_F(PrinterScenario, StepsGoOnPaperWithLineFeedsAlone) {
  ASSERT_EQ(Run("--printer paper.txt"), 0) << Read("out");
  EXPECT_EQ(Read("paper.txt"), "Equation To Be Solved:\n2x=10\n\nx=(10)/(2)\n\nx=5\n\n");
  EXPECT_EQ(Read("screen.txt").find("Printer Not Ready"), std::string::npos);
}

TEST_F(PrinterScenario, AnOffLinePrinterIsSaidAndTheStepsStillShow) {
  ASSERT_EQ(Run(""), 0) << Read("out");
  const std::string screen = Read("screen.txt");
  EXPECT_NE(screen.find("Printer Not Ready"), std::string::npos) << screen;
  EXPECT_NE(screen.find("x=(10)/(2)"), std::string::npos) << screen;
  EXPECT_FALSE(fs::exists(dir_ / "paper.txt"));
}

}  // namespace
