// SPDX-License-Identifier: MIT
// The caller's floating-point environment: flush-to-zero, denormals read as
// zero, a rounding mode in either unit, enabled traps and raised flags.
// Every call returns, gives the texts and counts of the default
// environment, raises no trap, and leaves the caller's control bits as it
// found them and the caller's raised flags raised.  A table of
// environments, each over a seeded sweep of every class of value through
// every floating conversion, and the input and display of the dialogue.
#include <fenv.h>
#include <gtest/gtest.h>
#ifdef _WIN32
#include <float.h>
#else
#include <unistd.h>
#endif

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <xmmintrin.h>
#endif

#include "bits.h"
#include "capture.h"
#include "valueio/valueio.h"

namespace {

// ---- The control bits that a call must leave as it found them ----

#if (defined(__x86_64__) || defined(__i386__)) && defined(__SSE2__)
#define FENV_X86 1
std::uint16_t x87()
{
  std::uint16_t cw;
  __asm__ __volatile__("fnstcw %0" : "=m"(cw));
  return cw;
}
void setx87(std::uint16_t cw) { __asm__ __volatile__("fldcw %0" : : "m"(cw)); }
#elif defined(__aarch64__)
#define FENV_ARM64 1
std::uint64_t fpcr()
{
  std::uint64_t r;
  __asm__ __volatile__("mrs %0, fpcr" : "=r"(r));
  return r;
}
void setfpcr(std::uint64_t r) { __asm__ __volatile__("msr fpcr, %0" : : "r"(r)); }
#endif

// Everything of the environment but the raised flags.
std::uint64_t controls()
{
#if FENV_X86
  return std::uint64_t{_mm_getcsr() & ~0x3fu} << 16 | x87();
#elif FENV_ARM64
  return fpcr();
#else
  std::uint64_t c = static_cast<unsigned>(fegetround());
#ifdef __GLIBC__
  c |= std::uint64_t{static_cast<unsigned>(fegetexcept())} << 32;
#endif
  return c;
#endif
}

// The default environment, flags cleared.  MinGW's fesetenv(FE_DFL_ENV)
// resets the x87 unit alone: MXCSR is set here.
void todefault()
{
  (void)fesetenv(FE_DFL_ENV);
#if defined(_WIN32) && FENV_X86
  _mm_setcsr(0x1f80);
#endif
}

// ---- The environments ----

struct environment {
  const char* name;
  // Sets the environment from the default one; false where the target
  // cannot have it.
  bool (*set)();
  // Flags that the caller has raised and that must stay raised.
  int raised = 0;
};

void PrintTo(const environment& e, std::ostream* os) { *os << e.name; }

#ifdef _WIN32
// The Windows C runtime has no feenableexcept: a trap is enabled there by
// clearing its mask with _controlfp_s, which sets MXCSR's.
struct trapmask {
  int except;
  unsigned mask;
};
const trapmask trapmasks[] = {{FE_INVALID, _EM_INVALID},
                              {FE_DIVBYZERO, _EM_ZERODIVIDE},
                              {FE_OVERFLOW, _EM_OVERFLOW},
                              {FE_UNDERFLOW, _EM_UNDERFLOW},
                              {FE_INEXACT, _EM_INEXACT}};

// MinGW's FE_ALL_EXCEPT holds its FE_DENORMAL too, whose trap is none of
// C's five; which names those five alone.
bool traps(int which)
{
  which &= FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW | FE_UNDERFLOW | FE_INEXACT;
  unsigned masks = 0, cw = 0;
  for (const trapmask& t : trapmasks)
    if (which & t.except) masks |= t.mask;
  if (_controlfp_s(&cw, 0, masks) != 0 || _controlfp_s(&cw, 0, 0) != 0) return false;
  int enabled = 0;
  for (const trapmask& t : trapmasks)
    if (!(cw & t.mask)) enabled |= t.except;
  return enabled == which;
}

// ctest's timeout stops a program that hangs: there is no SIGALRM.
void alarm(unsigned) {}
#else
bool traps(int which) { return feenableexcept(which) != -1 && fegetexcept() == which; }
#endif

#if FENV_X86
bool mxcsr(unsigned set, unsigned clear)
{
  _mm_setcsr((_mm_getcsr() | set) & ~clear);
  return true;
}
#endif

const environment environments[] = {
#if FENV_X86
    {"FlushToZero", [] { return mxcsr(0x8000, 0); }},
    {"DenormalsAreZero", [] { return mxcsr(0x40, 0); }},
    {"FlushAndDenormalsAreZero", [] { return mxcsr(0x8040, 0); }},
    {"SseUpward", [] { return mxcsr(0x4000, 0); }},
    {"SseDownward", [] { return mxcsr(0x2000, 0); }},
    {"SseTowardZero", [] { return mxcsr(0x6000, 0); }},
    {"X87Upward", [] { return setx87(0x0b7f), true; }},
    {"X87Downward", [] { return setx87(0x077f), true; }},
    {"X87TowardZero", [] { return setx87(0x0f7f), true; }},
    {"X87DoublePrecision", [] { return setx87(0x027f), true; }},
    {"DenormalOperandTraps", [] { return mxcsr(0, 0x100), setx87(0x037d), true; }},
    {"AllAtOnce",
     [] {
       setx87(0x0f40);  // toward zero, every trap enabled
       return mxcsr(0xa040, 0x1f80);
     }},
#elif FENV_ARM64
    {"FlushToZero", [] { return setfpcr(fpcr() | 1u << 24), (fpcr() >> 24 & 1) == 1; }},
    {"DefaultNaN", [] { return setfpcr(fpcr() | 1u << 25), (fpcr() >> 25 & 1) == 1; }},
#endif
#ifdef FE_UPWARD
    {"Upward", [] { return fesetround(FE_UPWARD) == 0; }},
#endif
#ifdef FE_DOWNWARD
    {"Downward", [] { return fesetround(FE_DOWNWARD) == 0; }},
#endif
#ifdef FE_TOWARDZERO
    {"TowardZero", [] { return fesetround(FE_TOWARDZERO) == 0; }},
#endif
#ifdef FE_INEXACT
    {"InexactTraps", [] { return traps(FE_INEXACT); }},
#endif
#ifdef FE_UNDERFLOW
    {"UnderflowTraps", [] { return traps(FE_UNDERFLOW); }},
#endif
#ifdef FE_OVERFLOW
    {"OverflowTraps", [] { return traps(FE_OVERFLOW); }},
#endif
#ifdef FE_INVALID
    {"InvalidTraps", [] { return traps(FE_INVALID); }},
#endif
#ifdef FE_DIVBYZERO
    {"DivisionByZeroTraps", [] { return traps(FE_DIVBYZERO); }},
#endif
    {"EveryTrap", [] { return traps(FE_ALL_EXCEPT); }},
    {"RaisedFlags",
     [] { return FE_ALL_EXCEPT != 0 && feraiseexcept(FE_ALL_EXCEPT) == 0; },
     FE_ALL_EXCEPT},
};

// The environment for the life of the object, the default one again after.
class inside {
 public:
  explicit inside(const environment& e) : env_(e)
  {
    todefault();
    (void)feclearexcept(FE_ALL_EXCEPT);
    ok_ = env_.set();
    set_ = controls();
  }
  ~inside() { leave(); }
  void leave()
  {
    if (left_) return;
    left_ = true;
    after_ = controls();
    flags_ = fetestexcept(FE_ALL_EXCEPT);
    todefault();
  }
  bool ok() const { return ok_; }
  // Whether every call left the controls and the caller's flags as set.
  bool kept(std::uint64_t now) const { return now == set_; }
  std::uint64_t set() const { return set_; }
  std::uint64_t after() const { return after_; }
  bool flagskept() const { return (flags_ & env_.raised) == env_.raised; }

 private:
  const environment& env_;
  bool ok_ = false, left_ = false;
  std::uint64_t set_ = 0, after_ = 0;
  int flags_ = 0;
};

// ---- The values ----

// Values per class and environment; an emulator, and the sanitizers, run
// the held environment's calls many times slower.
#if defined(UNGULA_EMULATED) || defined(__SANITIZE_ADDRESS__)
constexpr int perclass = 150;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr int perclass = 150;
#else
constexpr int perclass = 1200;
#endif
#else
constexpr int perclass = 1200;
#endif

// How many times more, for a run at scale: VALUEIO_TEST_SCALE.
int scale()
{
  const char* s = std::getenv("VALUEIO_TEST_SCALE");
  int k = s ? std::atoi(s) : 1;
  return k > 0 ? k : 1;
}

// The classes of value where the environment could change a result: the
// subnormals, which flush or read as zero; the smallest normals and the
// largest values, whose scaling over- or underflows where rounded another
// way; ordinary values, whose digits the rounding mode could move; whole
// numbers and short fractions, which take the exact paths, and the ties
// among them; the specials, signalling NaNs too; and any bit pattern.
enum klass { subnormal, tiny, ordinary, huge, whole, ties, special, anybits, classes };
const char* const classnames[] = {
    "subnormal", "tiny", "ordinary", "huge", "whole", "ties", "special", "any bits"};

std::vector<double> doubles(klass k, std::mt19937_64& gen, int n)
{
  std::vector<double> v;
  std::uniform_real_distribution<double> unit(0, 1);
  const std::uint64_t specials[] = {0,
                                    0x8000000000000000u,
                                    0x7ff0000000000000u,
                                    0xfff0000000000000u,
                                    0x7ff8000000000000u,
                                    0x7ff0000000000001u /* signalling */,
                                    0xfff4000000000000u /* signalling */,
                                    0x0000000000000001u,
                                    0x000fffffffffffffu,
                                    0x0010000000000000u,
                                    0x7fefffffffffffffu,
                                    0xffe1ccf385ebc8a0u /* -1e308 */,
                                    0x40c81cd6c8b43958u /* 12345.678 */};
  for (int i = 0; i < n; ++i) {
    double sign = gen() & 1 ? -1 : 1;
    switch (k) {
    case subnormal: v.push_back(bitsdouble(gen() & 0x800fffffffffffffu)); break;
    case tiny:
      v.push_back(sign * std::ldexp(1 + unit(gen), -1022 + static_cast<int>(gen() % 60)));
      break;
    case ordinary: v.push_back(sign * std::pow(10.0, -12 + 27 * unit(gen))); break;
    case huge:
      v.push_back(sign * std::ldexp(1 + unit(gen), 960 + static_cast<int>(gen() % 64)));
      break;
    case whole:
      v.push_back(sign * std::floor(std::ldexp(unit(gen), static_cast<int>(gen() % 70))));
      break;
    case ties:  // k / 2^m: the digits of some counts stop on a half
      v.push_back(sign *
                  std::ldexp(static_cast<double>(gen() % 4096), -static_cast<int>(gen() % 24)));
      break;
    case special:
      v.push_back(bitsdouble(specials[gen() % (sizeof specials / sizeof *specials)]));
      break;
    default: v.push_back(bitsdouble(gen())); break;
    }
  }
  return v;
}

std::vector<float> floats(klass k, std::mt19937_64& gen, int n)
{
  std::vector<float> v;
  std::uniform_real_distribution<float> unit(0, 1);
  const std::uint32_t specials[] = {0,
                                    0x80000000u,
                                    0x7f800000u,
                                    0xff800000u,
                                    0x7fc00000u,
                                    0x7f800001u /* signalling */,
                                    0x00000001u,
                                    0x007fffffu,
                                    0x00800000u,
                                    0x7f7fffffu,
                                    0x70b4ebe0u /* whose "g" count follows the x87 rounding */};
  for (int i = 0; i < n; ++i) {
    float sign = gen() & 1 ? -1.0f : 1.0f;
    auto bits = static_cast<std::uint32_t>(gen());
    switch (k) {
    case subnormal: v.push_back(bitsfloat(bits & 0x807fffffu)); break;
    case tiny:
      v.push_back(sign * std::ldexp(1 + unit(gen), -126 + static_cast<int>(gen() % 20)));
      break;
    case ordinary: v.push_back(sign * std::pow(10.0f, -12 + 27 * unit(gen))); break;
    case huge:
      v.push_back(sign * std::ldexp(1 + unit(gen), 100 + static_cast<int>(gen() % 28)));
      break;
    case whole:
      v.push_back(sign * std::floor(std::ldexp(unit(gen), static_cast<int>(gen() % 40))));
      break;
    case ties:
      v.push_back(sign *
                  std::ldexp(static_cast<float>(gen() % 4096), -static_cast<int>(gen() % 24)));
      break;
    case special:
      v.push_back(bitsfloat(specials[gen() % (sizeof specials / sizeof *specials)]));
      break;
    default: v.push_back(bitsfloat(bits)); break;
    }
  }
  return v;
}

// Every floating conversion: each letter, with trailing text, with a unit
// that holds a letter, and complete formats of each path.
const char* const doubleconvs[] = {
    "lf", "lF", "le", "lE", "lg", "lG", "lf m", "le feet\n", "%.3lf", "%10.4le", "%+.12lg", "%Lf"};
const char* const floatconvs[] = {"f", "F", "e", "E", "g", "G", "f mm", "%.2e", "%-9.3g"};

// What the calls give for one value: vfmt's text and length, ndec's count.
struct result {
  char text[704];
  int length;
  int count;
};

bool operator==(const result& a, const result& b)
{
  return a.length == b.length && a.count == b.count && std::strcmp(a.text, b.text) == 0;
}

// The calls for every value through every conversion, nothing else: the
// test's own arithmetic stays out of the caller's environment.  Each
// call's controls are compared with before to *changed.
template <class T>
void calls(const std::vector<T>& vs, const char* const* convs, std::size_t nconvs, result* out,
           std::uint64_t want, int* changed)
{
  for (const T& v : vs)
    for (std::size_t c = 0; c < nconvs; ++c, ++out) {
      out->length = valueio::vfmt(out->text, sizeof out->text, &v, convs[c]);
      *changed += controls() != want;
      out->count = valueio::ndec(&v, convs[c]);
      *changed += controls() != want;
    }
}

template <class T>
std::string bitsof(T v)
{
  unsigned long long u = 0;
  std::memcpy(&u, &v, sizeof v);
  char s[32];
  std::snprintf(s, sizeof s, "0x%0*llx", static_cast<int>(2 * sizeof v), u);
  return s;
}

class Environment : public testing::TestWithParam<environment> {
 protected:
  void SetUp() override
  {
    // A call that never returns fails the test instead of hanging it.
    alarm(120);
  }
  void TearDown() override { alarm(0); }

  // One type's sweep: the texts under the environment against those of
  // the default one, for the same values.
  template <class T>
  void sweep(std::vector<T> (*make)(klass, std::mt19937_64&, int), const char* const* convs,
             std::size_t nconvs, std::uint64_t seed)
  {
    const environment& e = GetParam();
    std::mt19937_64 gen(seed);
    int n = perclass * scale();
    for (int k = 0; k < classes; ++k) {
      std::vector<T> vs = make(static_cast<klass>(k), gen, n);
      std::vector<result> want(vs.size() * nconvs), got(vs.size() * nconvs);
      int unused = 0;
      todefault();
      calls(vs, convs, nconvs, want.data(), controls(), &unused);
      int changed = 0;
      {
        inside in(e);
        if (!in.ok()) GTEST_SKIP() << e.name << ": this target cannot set it";
        calls(vs, convs, nconvs, got.data(), in.set(), &changed);
        in.leave();
        EXPECT_EQ(in.after(), in.set()) << classnames[k] << ": the controls were changed";
        EXPECT_TRUE(in.flagskept()) << classnames[k] << ": the caller's raised flags were cleared";
      }
      EXPECT_EQ(changed, 0) << classnames[k] << ": calls that changed the controls";
      int wrong = 0;
      for (std::size_t i = 0; i < want.size() && wrong < 10; ++i) {
        if (want[i] == got[i]) continue;
        ++wrong;
        ADD_FAILURE() << classnames[k] << " " << bitsof(vs[i / nconvs]) << " through \""
                      << convs[i % nconvs] << "\": \"" << got[i].text << "\" (" << got[i].length
                      << ", " << got[i].count << "), not \"" << want[i].text << "\" ("
                      << want[i].length << ", " << want[i].count << ")";
      }
    }
  }
};

TEST_P(Environment, DoublesShowAsInTheDefault)
{
  sweep<double>(doubles, doubleconvs, sizeof doubleconvs / sizeof *doubleconvs, 2026);
}

TEST_P(Environment, FloatsShowAsInTheDefault)
{
  sweep<float>(floats, floatconvs, sizeof floatconvs / sizeof *floatconvs, 1225);
}

// Replies at the prompts of every type, and the display of what was read:
// the dialogue as a user sees it, and the bytes stored.
struct reply {
  const char* conv;
  const char* input;
};
const reply replies[] = {
    {"f", "1e-41"},                     // a subnormal float, whose display loops where flushed
    {"e", "-1e-45"},                    // the smallest float subnormal, rounded
    {"lf", "4.9e-324"},                 // the smallest double
    {"le", "2.2250738585072009e-308"},  // the largest subnormal double
    {"lg", "12345.678"},                // inexact in every unit
    {"f", "3.4028235e38"},              // FLT_MAX
    {"f", "3.5e38"},                    // beyond it: an infinity
    {"lf", "1e400"},                    // beyond DBL_MAX
    {"lf", "0.1"},                      // a rounding mode would move its last bit
    {"e", "nan"},                       // a NaN, quiet
    {"d", "-2.9"},                      // truncated toward zero
    {"hu", "1e10"},                     // its low bits
    {"lu", "4294967295.9"},             // the top of 32 bits
    {"ld", "-1e300"},                   // far beyond: wraps
};

// The dialogue, its replies stored side by side; under e where it is not
// null, set inside the capture (which sets the caller's rounding mode of
// its own) and left there again, its controls and flags read at the end.
struct seen {
  bool ok = true;
  std::uint64_t set = 0, after = 0;
  int flags = 0;
};

std::string dialogue(unsigned char* stored, const environment* e, seen* s)
{
  std::string all;
  for (const reply& r : replies) all += std::string(r.input) + "\n";
  std::string convs[sizeof replies / sizeof *replies];
  for (std::size_t i = 0; i < sizeof replies / sizeof *replies; ++i)
    convs[i] = std::string(replies[i].conv) + "\n";
  return capture(all, [&] {
    if (e) {
      (void)feclearexcept(FE_ALL_EXCEPT);
      s->ok = e->set();
      s->set = controls();
    }
    for (std::size_t i = 0; i < sizeof replies / sizeof *replies; ++i) {
      unsigned char* slot = stored + 8 * i;
      valueio::vin("Value", slot, replies[i].conv, 1e-40, "units");
      valueio::vpr("Value", slot, convs[i].c_str());
    }
    if (e) {
      s->after = controls();
      s->flags = fetestexcept(FE_ALL_EXCEPT);
      todefault();
    }
  });
}

TEST_P(Environment, ReadsAndShowsRepliesAsInTheDefault)
{
  const environment& e = GetParam();
  constexpr std::size_t n = sizeof replies / sizeof *replies;
  unsigned char want[n][8] = {}, got[n][8] = {};
  todefault();
  seen s;
  std::string expected = dialogue(&want[0][0], nullptr, &s);
  std::string shown = dialogue(&got[0][0], &e, &s);
  if (!s.ok) GTEST_SKIP() << e.name << ": this target cannot set it";
  EXPECT_EQ(s.after, s.set) << "the controls were changed";
  EXPECT_EQ(s.flags & e.raised, e.raised) << "the caller's raised flags were cleared";
  EXPECT_EQ(shown, expected);
  for (std::size_t i = 0; i < n; ++i)
    EXPECT_EQ(std::memcmp(want[i], got[i], sizeof want[i]), 0)
        << "\"" << replies[i].input << "\" through \"" << replies[i].conv << "\"";
}

INSTANTIATE_TEST_SUITE_P(Caller, Environment, testing::ValuesIn(environments),
                         [](const testing::TestParamInfo<environment>& i) {
                           return std::string(i.param.name);
                         });

#if defined(__x86_64__) || defined(__i386__)
// ---- A caller whose x87 control word alone is not the default's ----
//
// MXCSR as in the default environment, the x87 control word not.  On
// x86-64 the library's arithmetic is SSE's alone, so the x87 control word
// is neither read nor changed: the calls give the default's texts and
// raise the default's flags.  On i386 returned doubles and libm pass
// through the x87 unit, so the call runs in the default environment and
// puts the caller's back: its flags as they were and none of the call's.

struct x87setting {
  const char* name;
  std::uint16_t cw;  // the default's is 0x037f
};

void PrintTo(const x87setting& s, std::ostream* os) { *os << s.name; }

const x87setting x87settings[] = {
    {"Upward", 0x0b7f},
    {"TowardZero", 0x0f7f},
    {"Downward", 0x077f},
    {"Precision24", 0x007f},
    {"Precision53", 0x027f},
    {"InvalidTrap", 0x037e},      // a signalling NaN loaded by fld would trap
    {"PrecisionTrap", 0x035f},    // any inexact x87 result would trap
    {"DenormalTrap", 0x037d},     // a subnormal operand of fld would trap
    {"EveryTrapUpward", 0x0b40},  // every trap, rounding up, 24 bits
};

// The caller's flag, raised before the calls: one that no display raises.
constexpr int callerflag = FE_DIVBYZERO;

// A value shown through a conversion.
struct display {
  bool isfloat;
  std::uint64_t bits;
  const char* conv;
};

const display x87displays[] = {
    {false, 0x7ff0000000000001u, "lf"},     // a signalling NaN
    {false, 0xfff4000000000000u, "lg"},     // a negative signalling NaN
    {false, 0x7ff0000000000001u, "%.3le"},  // the complete format's path
    {false, 0x0000000000000001u, "lf"},     // the smallest subnormal
    {false, 0x0000000000000001u, "lg"},
    {false, 0x000fffffffffffffu, "le"},  // the largest subnormal
    {false, 0x800fffffffffffffu, "%.20lg"},
    {false, 0x3fb999999999999au, "lf"},  // 0.1
    {false, 0x3fb999999999999au, "le"},
    {false, 0x3fb999999999999au, "%.25lf"},
    {false, 0x7e37e43c8800759cu, "lf"},  // 1e300
    {false, 0x7e37e43c8800759cu, "lg"},
    {false, 0x7e37e43c8800759cu, "%Lf"},
    {false, 0x40c81cd6c8b43958u, "lG m"},  // 12345.678, with a unit
    {false, 0x7fefffffffffffffu, "lE"},    // DBL_MAX
    {true, 0x7f800001u, "f"},              // a signalling NaN
    {true, 0xffa00000u, "e"},              // a negative signalling NaN
    {true, 0x00000001u, "f"},              // the smallest subnormal
    {true, 0x007fffffu, "g"},              // the largest subnormal
    {true, 0x3dcccccdu, "f"},              // 0.1
    {true, 0x3dcccccdu, "%.12e"},
    {true, 0x7f7fffffu, "G"},  // FLT_MAX
};

constexpr std::size_t ndisplays = sizeof x87displays / sizeof *x87displays;

// Everything that the calls give: vpr's and vin's dialogue, vfmt's texts
// and lengths, ndec's counts, the stored replies, and the raised flags.
struct x87run {
  std::string shown;
  result got[ndisplays];
  unsigned char stored[sizeof replies / sizeof *replies][8];
  std::uint64_t set = 0, after = 0;
  int flags = 0;
};

// The calls, in the default environment with the caller's flag raised or,
// where cw is not null, under that x87 control word too.
void x87calls(x87run* r, const std::uint16_t* cw)
{
  std::string input;
  for (const reply& p : replies) input += std::string(p.input) + "\n";
  std::string convs[sizeof replies / sizeof *replies];
  for (std::size_t i = 0; i < sizeof replies / sizeof *replies; ++i)
    convs[i] = std::string(replies[i].conv) + "\n";
  std::memset(r->stored, 0, sizeof r->stored);
  r->shown = capture(input, [&] {
    todefault();
    (void)feclearexcept(FE_ALL_EXCEPT);
    (void)feraiseexcept(callerflag);
    if (cw) setx87(*cw);
    r->set = controls();
    for (std::size_t i = 0; i < ndisplays; ++i) {
      const display& d = x87displays[i];
      double dv = bitsdouble(d.bits);
      float fv = bitsfloat(static_cast<std::uint32_t>(d.bits));
      const void* v = d.isfloat ? static_cast<const void*>(&fv) : static_cast<const void*>(&dv);
      r->got[i].length = valueio::vfmt(r->got[i].text, sizeof r->got[i].text, v, d.conv);
      r->got[i].count = valueio::ndec(v, d.conv);
      valueio::vpr("Value", v, d.conv);
    }
    for (std::size_t i = 0; i < sizeof replies / sizeof *replies; ++i) {
      valueio::vin("Value", r->stored[i], replies[i].conv, 1e-40, "units");
      valueio::vpr("Value", r->stored[i], convs[i].c_str());
    }
    r->after = controls();
    r->flags = fetestexcept(FE_ALL_EXCEPT);
    todefault();
    (void)feclearexcept(FE_ALL_EXCEPT);
  });
}

class X87Only : public testing::TestWithParam<x87setting> {
 protected:
  void SetUp() override { alarm(120); }
  void TearDown() override { alarm(0); }
};

TEST_P(X87Only, ShowsAndReadsAsInTheDefault)
{
  const x87setting& s = GetParam();
  static x87run want, got;  // a few kilobytes each: off the stack
  x87calls(&want, nullptr);
  x87calls(&got, &s.cw);
  EXPECT_EQ(got.set & 0xffff, s.cw) << "the setting was not made";
  EXPECT_EQ(got.after, got.set) << "the x87 control word or MXCSR was changed";
  EXPECT_EQ(got.shown, want.shown);
  for (std::size_t i = 0; i < ndisplays; ++i) {
    const display& d = x87displays[i];
    EXPECT_EQ(got.got[i], want.got[i])
        << (d.isfloat ? "float " : "double ") << std::hex << d.bits << " through \"" << d.conv
        << "\": \"" << got.got[i].text << "\" (" << std::dec << got.got[i].length << ", "
        << got.got[i].count << "), not \"" << want.got[i].text << "\" (" << want.got[i].length
        << ", " << want.got[i].count << ")";
  }
  for (std::size_t i = 0; i < sizeof replies / sizeof *replies; ++i)
    EXPECT_EQ(std::memcmp(want.stored[i], got.stored[i], sizeof want.stored[i]), 0)
        << "\"" << replies[i].input << "\" through \"" << replies[i].conv << "\"";
#if defined(__x86_64__) && !defined(__MINGW32__)
  // Not held: the caller's flag, and the calls' own as in the default.
  EXPECT_EQ(got.flags, want.flags) << std::hex << "flags " << got.flags << ", not " << want.flags;
  EXPECT_EQ(want.flags & callerflag, callerflag);
#else
  // Held: the caller's flag alone, none of the calls' own.
  EXPECT_EQ(got.flags, callerflag)
      << std::hex << "flags " << got.flags << ", not the caller's " << callerflag << " alone";
#endif
}

INSTANTIATE_TEST_SUITE_P(Caller, X87Only, testing::ValuesIn(x87settings),
                         [](const testing::TestParamInfo<x87setting>& i) {
                           return std::string(i.param.name);
                         });
#endif

}  // namespace
