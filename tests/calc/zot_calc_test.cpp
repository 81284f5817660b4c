// The command-line solver as a teacher would run it: its output and exit
// statuses.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

struct Outcome {
  std::string out;
  int status;
};

// Runs zot-calc with a shell command line's arguments and optional input.
Outcome ZotCalc(const std::string& args, const std::string& input = "") {
  // The shell parses args, so they bring their own quotes and redirections. With no input the
  // solver meets end of file at once. Otherwise printf takes input as its format and expands the
  // escapes, so it must hold no single quote or stray percent sign. The pipeline's status is that
  // of zot-calc, its last command.
  const std::string cmd = input.empty() ? std::string(ZOT_CALC_PATH) + " " + args + " </dev/null"
                                        : "printf '" + input + "' | " + ZOT_CALC_PATH + " " + args;
  Outcome r{"", -1};
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  const int status = pclose(p);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

TEST(ZotCalcTest, BriefAnswersOneLineEach) {
  // One equation without an answer makes the status 1, though the two before it are solved.
  const Outcome r = ZotCalc("--brief '3x-5=10' '3x=7/1' 'x*x=1'");
  EXPECT_EQ(r.out, "x=5\nx=2 1/3\nNot a Linear Equation\n");
  EXPECT_EQ(r.status, 1);
  const Outcome ok = ZotCalc("--brief '0.75x=0.5' '2x-3x+4' '5=2x'");
  EXPECT_EQ(ok.out, "x=0.667\n-1x+4\nx=2.5\n");
  EXPECT_EQ(ok.status, 0);
  EXPECT_EQ(ZotCalc("--brief '2x+3=2x+3' 'x=y'").out,
            "More Than One Solution\nMore Than One Variable\n");
}

TEST(ZotCalcTest, StepsAsTheStepsWindowShowsThem) {
  const Outcome r = ZotCalc("'3x-5=10'");
  EXPECT_EQ(r.out, "   3x-5=10\n   3x=10+5\n   3x=15\n   x=(15)/(3)\n   x=5\nx=5\n\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(ZotCalc("'x+1=x+2'").out, "   x+1=x+2\nNo Possible Solution\n\n");
}

TEST(ZotCalcTest, StandardInputOneEquationALine) {
  // The empty line prints nothing, and the blanks and carriage return around 5=2x are ignored.
  const Outcome r = ZotCalc("--brief", "3x-5=10\\n\\n  5=2x\\r\\n(((x\\n");
  EXPECT_EQ(r.out, "x=5\nx=2.5\nNot A Valid Expression\n");
  EXPECT_EQ(r.status, 1);
}

TEST(ZotCalcTest, HelpAndBadOptions) {
  const Outcome help = ZotCalc("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--brief"), std::string::npos);
  EXPECT_EQ(ZotCalc("--frobnicate 2>/dev/null").status, 2);
  // After -- the leading minus belongs to the equation, not to an option.
  EXPECT_EQ(ZotCalc("--brief -- '-x=4'").out, "x=-4\n");
}

}  // namespace
