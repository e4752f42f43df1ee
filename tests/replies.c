/* SPDX-License-Identifier: MIT */
/* The reading of a float reply as glibc's formatted input gives it, for
 * tests/replies.tsv: each text of a fixed list and its prefixes (the first
 * 40 of a long one), and random texts of the characters that a number's
 * grammar turns on, with how many characters sscanf's "%lf" and "%f" take
 * of each and the double and the float they give.  Run against glibc 2.41
 * or later, it prints the committed table; with a file argument it reads
 * the texts from that file instead, one a line, for probing.
 *
 * A line: the text, with every byte outside '!' to '~' and the backslash
 * as \xHH; the characters taken, or "-" where the conversion matches
 * nothing; the double's bits and the float's in hexadecimal.  A NaN is
 * written "nan" or "-nan", then ":" and its payload in hexadecimal where
 * that differs from the default NaN's, since NaN encodings differ by
 * target. */
#include <inttypes.h>
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static const char *const forms[] = {
    "0", "12", "12abc", "1,500", "1,5", "12 34", "  3.5", "\t-2.5e-3x", "+7", "-0",
    "- 5", "3.", ".5", "-.5e1", "1e5x", "1e", "1e+", "1e-", "1ee", "1.5e", "1e+5",
    "1E-5", "1.2.3", "1e5.5", "0e", "0.", "00012", "1e400", "-1e400", "1e-400",
    "4.9e-324", "2.4703282292062327e-324", "1.00000005960464477539062500001",
    "3.4028235677973366e38", "340282356779733661637539395458142568448",
    "179769313486231580793728971405303415079934132710037826936173778980444968292764750946649017977587207096330286416692887910946555547851940402630657488671505820681908902000708383676273854845817711531764475730270069855571366959622842914819860834936475292719074168444365510704342711559699508093042880177904174497792",
    "0.000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000247032822920623272088",
    "0x", "0X", "0xg", "0x.", "0x.p1", "0x1", "0x1p", "0x1p+", "0x1p-3", "0X1P3",
    "0x1.8p1", "0xAbC.dEp-4", "0x1e", "0x1e+1", "0x1p1e", "-0x", "-0x1p-1074",
    "0x1p-1075", "0x1.fffffffffffff8p1023", "0x", "0x0", "x1", "0xp1",
    "0x07ccf289d17d926p-1077", "0x1.0000000000001p-1074", "0x3p-1076",
    "inf", "INF", "Inf", "infx", "in", "i", "infi", "infin", "infini", "infinit",
    "infinity", "INFINITY", "infinityx", "-inf", "+Infinity", "- inf",
    "nan", "NAN", "nAn", "nanx", "-nan", "+nan", "na", "n", "nan(", "nan(1", "nan()",
    "nan()x", "nan(abc)", "nan(ABC_12)", "nan(_)", "nan(a-b)", "nan(a b)", "nan((",
    "nan(()", "nan)", "nan(0173)", "nan(0x7b)", "nan(0X7B)", "nan(123)", "-nan(123)",
    "nan(0)", "nan(08)", "nan(0x)", "nan(0xg)", "nan(7b)", "nan(0x8000000000000)",
    "nan(0x7ffffffffffff)", "nan(0xfffffffffffff)", "nan(0x400000)", "nan(0x3fffff)",
    "nan(9999999999999999999999)", "nan(18446744073709551615)",
    "nan(18446744073709551616)", "nan(01777777777777777777777)", "nan(\xe4)",
    "nan(1)2", "NaN(0x7b)", "-NAN(0x7b)",
    "", " ", ".", "-.", "+", "-", "+-1", "--1", ".e1", "e1", "abc", "\x01" "1",
    "\v\f\r1", "1\r", "\xa0" "1",
};

/* A printable form of the n bytes at s. */
static void show(const char *s, size_t n)
{
  for (size_t i = 0; i < n; ++i) {
    unsigned char c = (unsigned char)s[i];
    if (c > ' ' && c <= '~' && c != '\\')
      putchar(c);
    else
      printf("\\x%02X", c);
  }
}

static int dnan(double d, uint64_t *payload)
{
  uint64_t u, n;
  double def = NAN;
  memcpy(&u, &d, sizeof u);
  memcpy(&n, &def, sizeof n);
  *payload = u & ((UINT64_C(1) << 51) - 1);
  return *payload != (n & ((UINT64_C(1) << 51) - 1));
}

static int fnan(float f, uint64_t *payload)
{
  uint32_t u, n;
  float def = NAN;
  memcpy(&u, &f, sizeof u);
  memcpy(&n, &def, sizeof n);
  *payload = u & ((UINT32_C(1) << 22) - 1);
  return *payload != (n & ((UINT32_C(1) << 22) - 1));
}

static void nanof(int neg, int own, uint64_t payload)
{
  printf("\t%snan", neg ? "-" : "");
  if (own) printf(":%" PRIx64, payload);
}

/* Whether s was read before: the prefixes of the forms repeat. */
static int seen(const char *s)
{
  static char *read[8192];
  static size_t nread;
  for (size_t i = 0; i < nread; ++i)
    if (strcmp(read[i], s) == 0) return 1;
  if (nread < sizeof read / sizeof read[0]) {
    size_t n = strlen(s) + 1;
    read[nread] = malloc(n);
    if (!read[nread]) exit(1);
    memcpy(read[nread++], s, n);
  }
  return 0;
}

static void one(const char *s)
{
  if (seen(s)) return;
  double d = 0;
  float f = 0;
  int nd = -1, nf = -1;
  int rd = sscanf(s, "%lf%n", &d, &nd), rf = sscanf(s, "%f%n", &f, &nf);
  if (rd != 1) nd = -1;
  if (rf != 1) nf = -1;
  if (nd != nf) {
    fprintf(stderr, "replies: \"%s\": %d characters as a double, %d as a float\n", s, nd, nf);
    exit(1);
  }
  show(s, strlen(s));
  if (nd < 0) {
    printf("\t-\t-\t-\n");
    return;
  }
  printf("\t%d", nd);
  uint64_t payload = 0;
  if (isnan(d)) {
    int own = dnan(d, &payload);
    nanof(signbit(d) != 0, own, payload);
  } else {
    uint64_t u;
    memcpy(&u, &d, sizeof u);
    printf("\t%016" PRIx64, u);
  }
  if (isnan(f)) {
    int own = fnan(f, &payload);
    nanof(signbit(f) != 0, own, payload);
  } else {
    uint32_t u;
    memcpy(&u, &f, sizeof u);
    printf("\t%08" PRIx32, u);
  }
  putchar('\n');
}

/* A small generator of its own, so that the table is the same wherever it
 * is made. */
static uint64_t state = 0x9e3779b97f4a7c15u;
static uint32_t next(void)
{
  state ^= state << 13;
  state ^= state >> 7;
  state ^= state << 17;
  return (uint32_t)(state >> 32);
}

int main(int argc, char **argv)
{
#if !defined __GLIBC__ || __GLIBC__ * 100 + __GLIBC_MINOR__ < 241
  if (argc < 2) {
    fputs("replies: the table records glibc 2.41's reading; this is not it\n", stderr);
    return 1;
  }
#endif
  if (argc > 1) {
    FILE *in = fopen(argv[1], "r");
    if (!in) {
      perror(argv[1]);
      return 1;
    }
    char line[4096];
    while (fgets(line, sizeof line, in)) {
      line[strcspn(line, "\n")] = '\0';
      one(line);
    }
    fclose(in);
    return 0;
  }
  puts("# text\tcharacters taken\tdouble\tfloat (tests/replies.c)");
  char buf[1024];
  for (size_t i = 0; i < sizeof forms / sizeof forms[0]; ++i) {
    size_t n = strlen(forms[i]);
    /* Only the first prefixes of a long run of digits tell anything new. */
    for (size_t k = 1; k <= n; k = k < 40 || k == n ? k + 1 : n) {
      memcpy(buf, forms[i], k);
      buf[k] = '\0';
      one(buf);
    }
    if (n == 0) one("");
  }
  /* Random texts, most of them near the shapes above. */
  static const char alphabet[] = "0123456789012345..++--eEeEpPxXnNaAiIfFtTyY()()_gz ,";
  for (int i = 0; i < 4000; ++i) {
    size_t n = 1 + next() % 10, k = 0;
    if (next() % 4 == 0) buf[k++] = ' ';
    if (next() % 4 == 0) buf[k++] = next() % 2 ? '-' : '+';
    static const char *const starts[] = {"", "0x", "nan(", "inf", "1e", "."};
    const char *start = starts[next() % 6];
    for (; *start; ++start) buf[k++] = *start;
    for (size_t j = 0; j < n; ++j) buf[k++] = alphabet[next() % (sizeof alphabet - 1)];
    buf[k] = '\0';
    one(buf);
  }
  return 0;
}
