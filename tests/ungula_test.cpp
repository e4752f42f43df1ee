// SPDX-License-Identifier: MIT
// End-to-end runs of the ungula program: exact standard output, standard
// error and exit status for given input.
#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "capture.h"
#include "run.h"

namespace {

const std::string title = "\nCOMPUTE VOLUME OF AN UNGULA\n\n";
const std::string diameter = "Cylinder diameter [2] ? ";
const std::string height = "Height of ungula [10] ? ";
const std::string sagitta = "Sagitta of ungula base [1] ? ";
const std::string rejected = "\a\n0 < sagitta <= diameter of cylinder is required\n";
const std::string nosagitta = "ungula: no acceptable sagitta before the end of input\n";

std::string result(const std::string& v) { return "\nVolume of ungula = " + v + "\n"; }

// A directory read as standard input fails with EISDIR; on Windows the C
// runtime gives EINVAL for the system's ERROR_INVALID_FUNCTION.  The empty
// device is NUL there.
#ifdef _WIN32
constexpr int dirread = EINVAL;
const char* const nulldevice = "NUL";
#else
constexpr int dirread = EISDIR;
const char* const nulldevice = "/dev/null";
#endif

// The two transcripts through a pipe: the program writes only its prompts,
// never the replies; the line breaks of a terminal session are its echo.
TEST(Transcript, AllDefaults)
{
  outcome o = run("\n\n\n");
  EXPECT_EQ(o.out,
            "\nCOMPUTE VOLUME OF AN UNGULA\n\nCylinder diameter [2] ? Height of ungula [10] ? "
            "Sagitta of ungula base [1] ? \nVolume of ungula = 6.6667\n");
  EXPECT_EQ(o.err, "");
  EXPECT_EQ(o.status, 0);
}

TEST(Transcript, RejectedSagitta)
{
  outcome o = run("\n\n5\n\n");
  EXPECT_EQ(o.out,
            "\nCOMPUTE VOLUME OF AN UNGULA\n\nCylinder diameter [2] ? Height of ungula [10] ? "
            "Sagitta of ungula base [1] ? \a\n0 < sagitta <= diameter of cylinder is "
            "required\nSagitta of ungula base [1] ? \nVolume of ungula = 6.6667\n");
  EXPECT_EQ(o.err, "");
  EXPECT_EQ(o.status, 0);
}

TEST(Transcript, NoInputAtAllTakesEveryDefault)
{
  outcome o = run("");
  EXPECT_EQ(o.out, title + diameter + height + sagitta + result("6.6667"));
  EXPECT_EQ(o.status, 0);
}

// Three replies, each answered with its line, and the volume printed.
struct volumecase {
  const char* d;
  const char* h;
  const char* s;
  const char* volume;
};

void PrintTo(const volumecase& c, std::ostream* os)
{
  *os << quote(c.d) << ' ' << quote(c.h) << ' ' << quote(c.s);
}

class Volume : public testing::TestWithParam<volumecase> {};

TEST_P(Volume, PrintsFourDecimals)
{
  const volumecase& c = GetParam();
  outcome o = run(std::string(c.d) + "\n" + c.h + "\n" + c.s + "\n");
  EXPECT_EQ(o.out, title + diameter + height + sagitta + result(c.volume));
  EXPECT_EQ(o.err, "");
  EXPECT_EQ(o.status, 0);
}

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, Volume,
    testing::Values(volumecase{"", "", "", "6.6667"}, volumecase{"2", "10", "2", "15.7080"},
                    volumecase{"", "", "1.5", "11.3114"}, volumecase{"", "", "0.5", "2.5184"},
                    volumecase{"4", "3", "1", "3.0221"}, volumecase{"10", "5", "5", "83.3333"},
                    volumecase{"2000", "1000", "1000", "666666666.6667"},
                    volumecase{"", "-10", "", "-6.6667"}, volumecase{"", "0", "", "0.0000"},
                    volumecase{"", "", "abc", "6.6667"}, volumecase{"  2", "\t10", " 1", "6.6667"},
                    volumecase{"2", "10", "2.0", "15.7080"},
                    // thin segments: the sagitta tiny beside the radius
                    volumecase{"2000000", "1", "1", "754.2472"},
                    volumecase{"2000000", "1", "0.000001", "0.0000"},
                    volumecase{"2", "1", "5e-324", "0.0000"},
                    // replies that are read only as far as their number goes
                    volumecase{"2 metres", "10abc", "1,5", "6.6667"}));

// Volumes that are no finite number, and intermediates beyond the double
// range where the volume is finite.
INSTANTIATE_TEST_SUITE_P(
    Extremes, Volume,
    testing::Values(volumecase{"1e308", "1e308", "1e308", "inf"},
                    volumecase{"1e308", "-1e308", "1e308", "-inf"},
                    volumecase{"", "nan", "", "nan"}, volumecase{"", "-nan", "", "nan"},
                    volumecase{"inf", "", "", "nan"},
                    // against a NaN diameter neither comparison rejects a positive sagitta
                    volumecase{"nan", "", "", "nan"}, volumecase{"nan", "", "1e300", "nan"},
                    // a NaN's parentheses must close: an open one is no number
                    volumecase{"nan(", "", "", "6.6667"}, volumecase{"nan(1", "", "", "6.6667"},
                    volumecase{"nan(0x7b)", "", "", "nan"},
                    volumecase{"2e155", "1e-300", "1e155", "6666666666.6667"}));

TEST(Extremes, HalfCylinderOfHugeRadius)
{
  // The exact volume, pi/2 * 1e300, rounded to the nearest double: computed
  // with mpmath at 300 bits.  (s * 2) * r alone would overflow a double.
  char v[400];
  std::snprintf(v, sizeof v, "%.4f", 0x1.2c3ae4dd16cb0p+997);
  outcome o = run("2e300\n1e-300\n2e300\n");
  EXPECT_EQ(o.out, title + diameter + height + sagitta + result(v));
  EXPECT_EQ(o.status, 0);
}

TEST(Input, EndsRightAfterTheDiameter)
{
  outcome o = run("4\n");
  EXPECT_EQ(o.out, title + diameter + height + sagitta + result("10.0736"));
  EXPECT_EQ(o.status, 0);
}

// Ctrl-Z ends the input of a program on Windows, from a console and from
// a file or pipe read in text mode, as Ctrl-D ends it at a terminal
// elsewhere; there it is a reply's character like any other.
TEST(Input, CtrlZInAReply)
{
  outcome o =
      run("4\n\x1a"
          "3\n5\n1\n");
#ifdef _WIN32
  EXPECT_EQ(o.out, title + diameter + height + sagitta + result("10.0736"));
#else
  EXPECT_EQ(o.out, title + diameter + height + sagitta + rejected + sagitta + result("10.0736"));
#endif
  EXPECT_EQ(o.err, "");
  EXPECT_EQ(o.status, 0);
}

TEST(Input, LastLineWithoutLineEnd)
{
  outcome o = run("\n\n0.5");
  EXPECT_EQ(o.out, title + diameter + height + sagitta + result("2.5184"));
  EXPECT_EQ(o.status, 0);
}

TEST(RangeCheck, RejectsUntilTheSagittaFits)
{
  // zero, negative, just above the diameter, then equal to it
  outcome o = run("\n\n0\n-1\n2.0000001\n2\n");
  EXPECT_EQ(o.out,
            title + diameter + height + sagitta + rejected + sagitta + rejected + sagitta +
                rejected + sagitta + result("15.7080"));
  EXPECT_EQ(o.status, 0);
}

TEST(RangeCheck, SmallDiameterRejectsTheDefault)
{
  outcome o = run("0.5\n\n\n0.25\n");
  EXPECT_EQ(o.out, title + diameter + height + sagitta + rejected + sagitta + result("0.4167"));
  EXPECT_EQ(o.status, 0);
}

TEST(RangeCheck, PromptShowsTheConstantDefault)
{
  outcome o = run("7\n3\n9\n\n");
  EXPECT_EQ(o.out, title + diameter + height + sagitta + rejected + sagitta + result("4.1009"));
}

// When the input ends and the default sagitta cannot pass, no acceptable
// sagitta can come: the program says so and fails instead of asking again.
TEST(EndOfInput, NoAcceptableSagitta)
{
  outcome o = run("0.5\n\n\n");
  EXPECT_EQ(o.out, title + diameter + height + sagitta + rejected + sagitta + rejected);
  EXPECT_EQ(o.err, nosagitta);
  EXPECT_EQ(o.status, 1);
}

TEST(EndOfInput, ZeroAndNegativeDiameters)
{
  for (const char* d : {"0", "-3"}) {
    outcome o = run(std::string(d) + "\n\n1\n");
    EXPECT_EQ(o.out, title + diameter + height + sagitta + rejected + sagitta + rejected) << d;
    EXPECT_EQ(o.err, nosagitta) << d;
    EXPECT_EQ(o.status, 1) << d;
  }
}

TEST(EndOfInput, RejectedLastLineStillTakesTheDefault)
{
  // The last reply is rejected as the input ends, but the default fits.
  outcome o = run("\n\n-1");
  EXPECT_EQ(o.out, title + diameter + height + sagitta + rejected + sagitta + result("6.6667"));
  EXPECT_EQ(o.err, "");
  EXPECT_EQ(o.status, 0);
}

TEST(LongLines, RestOfALongReplyIsNeverTheNextReply)
{
  std::string junk(2000, 'x');
  outcome o = run("4" + junk + "\n\n\n");
  EXPECT_EQ(o.out, title + diameter + height + sagitta + result("10.0736"));
  EXPECT_EQ(o.status, 0);
}

TEST(LongLines, ThreeHundredDigitReplyIsReadWhole)
{
  std::string d = std::string(299, '0') + "4";
  std::string h = "3." + std::string(297, '0') + "1";
  outcome o = run(d + "\n" + h + "\n1\n");
  // 3.000...01 is the double 3
  EXPECT_EQ(o.out, title + diameter + height + sagitta + result("3.0221"));
  EXPECT_EQ(o.status, 0);
}

TEST(LongLines, HundredMegabyteLineKeepsMemoryBounded)
{
  outcome small = run("4\n\n\n", sink::devnull);
  // Fed through a pipe a megabyte at a time: neither this process nor the
  // disk holds the line whole.
  outcome big = runfed(
      [](int fd) {
        std::string mb(1u << 20, ' ');
        mb[0] = '4';
        for (int i = 0; i < 100; ++i) {
          for (std::size_t off = 0; off < mb.size();) {
            ssize_t n = write(fd, mb.data() + off, mb.size() - off);
            if (n <= 0) return;
            off += static_cast<std::size_t>(n);
          }
          mb[0] = ' ';
        }
        if (write(fd, "\n\n\n", 3) != 3) return;
      },
      sink::devnull);
  EXPECT_EQ(small.status, 0);
  EXPECT_EQ(big.status, 0);
  EXPECT_EQ(big.err, "");
  // Reading the line whole would take 100 MB more.
  EXPECT_LT(big.maxrss, small.maxrss + 8 * 1024) << small.maxrss;
}

TEST(Output, FullDeviceFails)
{
  outcome o = run("\n\n\n", sink::devfull);
  EXPECT_EQ(o.err, "ungula: cannot write standard output\n");
  EXPECT_EQ(o.status, 1);
}

TEST(Output, ClosedDescriptorFails)
{
  outcome o = run("\n\n\n", sink::closed);
  EXPECT_EQ(o.err, "ungula: cannot write standard output\n");
  EXPECT_EQ(o.status, 1);
}

TEST(Output, FailedOutputAndNoSagittaReportBoth)
{
  outcome o = run("0\n", sink::devfull);
  EXPECT_EQ(o.err, nosagitta + "ungula: cannot write standard output\n");
  EXPECT_EQ(o.status, 1);
}

// A diameter of 1 and a sagitta of 9, again and again: the loop itself must
// notice that its output is lost, for the input may never end.
TEST(Output, LostOutputEndsTheSagittaPrompts)
{
  constexpr std::size_t total = 16u << 20;
  for (sink to : {sink::devfull, sink::brokenpipe}) {
    std::size_t fed = 0;
    outcome o = runfed(
        [&](int fd) {
          std::string block = "1\n1\n";
          while (block.size() < (64u << 10)) block += "9\n";
          while (fed < total) {
            ssize_t n = write(fd, block.data(), block.size());
            if (n <= 0) return;  // the program has gone
            fed += static_cast<std::size_t>(n);
            block.assign(block.size(), '9');
            for (std::size_t i = 1; i < block.size(); i += 2) block[i] = '\n';
          }
        },
        to);
    EXPECT_EQ(o.err, "ungula: cannot write standard output\n");
    EXPECT_EQ(o.status, 1);
    EXPECT_LT(fed, total) << "the program read its whole input";
  }
}

TEST(Output, BrokenPipeFails)
{
  outcome o = run("\n\n\n", sink::brokenpipe);
  EXPECT_EQ(o.err, "ungula: cannot write standard output\n");
  EXPECT_EQ(o.status, 1);
}

// A read error ends the dialogue like the end of the input, but the
// program must not report success.
TEST(ReadError, ReportedAfterTheDialogue)
{
  struct {
    const char* path;  // null: standard input closed
    int error;
  } cases[] = {{".", dirread}, {nullptr, EBADF}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path ? c.path : "closed");
    outcome o = runfrom(c.path);
    EXPECT_EQ(o.out, title + diameter + height + sagitta + result("6.6667"));
    EXPECT_EQ(o.err,
              std::string("ungula: cannot read standard input: ") + std::strerror(c.error) + "\n");
    EXPECT_EQ(o.status, 1);
  }
}

TEST(ReadError, EndOfInputAloneIsNoFailure)
{
  outcome o = runfrom(nulldevice);
  EXPECT_EQ(o.out, title + diameter + height + sagitta + result("6.6667"));
  EXPECT_EQ(o.err, "");
  EXPECT_EQ(o.status, 0);
}

const std::string eagain =
    std::string("ungula: cannot read standard input: ") + std::strerror(EAGAIN) + "\n";

// After a failed read the later prompts take their defaults without
// reading, though the input has replies again: an empty pipe that does not
// block fails the first read with EAGAIN, then receives "4 3 5 1".
TEST(ReadError, EndsTheInputForTheRestOfTheRun)
{
#ifdef _WIN32
  GTEST_SKIP() << "no pipe on Windows reads without blocking, to fail with EAGAIN";
#endif
  outcome o = runstarved("", sink::file, title + diameter, "4\n3\n5\n1\n");
  EXPECT_EQ(o.out, title + diameter + height + sagitta + result("6.6667"));
  EXPECT_EQ(o.err, eagain);
  EXPECT_EQ(o.status, 1);
}

// The end of the sagitta prompts comes with a read error as with the end of
// the input: a diameter of 0.5, then reads that fail while the program runs.
TEST(ReadError, EndsTheSagittaPrompts)
{
#ifdef _WIN32
  GTEST_SKIP() << "no pipe on Windows reads without blocking, to fail with EAGAIN";
#endif
  outcome o = runstarved("0.5\n");
  ASSERT_LT(o.out.size(), 1000u) << "prompts on and on: " << quote(o.out.substr(0, 300));
  EXPECT_EQ(o.out, title + diameter + height + sagitta + rejected);
  EXPECT_EQ(o.err, nosagitta + eagain);
  EXPECT_EQ(o.status, 1);
}

// The reason given is the failed read's, though every write fails after it
// and changes errno.
TEST(ReadError, ReportsTheFirstFailuresReason)
{
#ifdef _WIN32
  GTEST_SKIP() << "no pipe on Windows reads without blocking, to fail with EAGAIN";
#endif
  outcome o = runstarved("", sink::devfull);
  EXPECT_EQ(o.err, eagain + "ungula: cannot write standard output\n");
  EXPECT_EQ(o.status, 1);
}

// SIGPIPE keeps its default: a pipe without a reader ends the program by
// the signal, with no message (status 141 in a shell).  Windows has no
// SIGPIPE: there the write fails (BrokenPipeFails).
TEST(Output, PipeWithoutReaderEndsTheProgramBySigpipe)
{
#ifdef _WIN32
  GTEST_SKIP() << "no SIGPIPE on Windows";
#else
  outcome o = run("\n\n\n", sink::sigpipe);
  EXPECT_EQ(o.err, "");
  EXPECT_EQ(o.status, 128 + SIGPIPE);
#endif
}

// With both streams in one file, each error line follows everything the
// program wrote before it.
TEST(Streams, ErrorLineComesAfterTheOutput)
{
  outcome o = run("0\n", sink::merged);
  EXPECT_EQ(o.out, title + diameter + height + sagitta + rejected + nosagitta);
  EXPECT_EQ(o.status, 1);
  o = runfrom(".", sink::merged);
  EXPECT_EQ(o.out,
            title + diameter + height + sagitta + result("6.6667") +
                "ungula: cannot read standard input: " + std::strerror(dirread) + "\n");
  EXPECT_EQ(o.status, 1);
}

}  // namespace
