/* Writes the reference table of the Chinese calendar for 1901-2100 (China time, UTC+8) that the
 * full-span test compares against. It is run once by hand; the test reads its committed output.
 *
 *   apt-get install libswe-dev swe-basic-data
 *   cc -O2 make_reference.c -o make_reference -lswe -lm
 *   ./make_reference > ../data/reference-1901-2100.txt
 *
 * New moons and solar terms come from the Swiss Ephemeris (its JPL-based files and Delta T); the
 * month rules are written out here once more: month 11 holds the winter solstice, and in a
 * 13-month span between two such months the first month without a principal term is leap. */
#include <swephexp.h>
#include <math.h>
#include <stdio.h>

#define MAX_MOONS 2600

static double longitude(int body, double jdUt)
{
    double x[6];
    char err[AS_MAXCH];
    swe_calc_ut(jdUt, body, SEFLG_SWIEPH, x, err);
    return x[0];
}

static double wrap(double a)
{
    a = fmod(a, 360.0);
    if (a < -180) a += 360;
    if (a >= 180) a -= 360;
    return a;
}

/* Julian day number of the civil day in UTC+8 that holds a UT instant. */
static int chinaDay(double jdUt) { return (int)floor(jdUt + 8.0 / 24.0 + 0.5); }

static void civil(int jdn, int *y, int *m, int *d)
{
    double hour;
    swe_revjul(jdn, SE_GREG_CAL, y, m, d, &hour);
}

static int termDay[2103][24]; /* [year][0 = 小寒 .. 23 = 冬至] */

int main(void)
{
    swe_set_ephe_path("/usr/share/libswe/ephe");
    for (int y = 1899; y <= 2102; ++y)
        for (int n = 0; n < 24; ++n) {
            char err[AS_MAXCH];
            double start = swe_julday(y, 1, 1, 0, SE_GREG_CAL) + n * 15.2 - 5;
            termDay[y][n] = chinaDay(swe_solcross_ut(fmod(285.0 + 15 * n, 360.0), start, SEFLG_SWIEPH, err));
        }

    static int moon[MAX_MOONS];
    int moons = 0;
    for (double guess = swe_julday(1899, 11, 1, 0, SE_GREG_CAL); guess < swe_julday(2102, 2, 1, 0, SE_GREG_CAL); ) {
        double t = guess;
        for (int i = 0; i < 40; ++i) {
            double e = wrap(longitude(SE_MOON, t) - longitude(SE_SUN, t));
            t -= e / 12.19;
            if (fabs(e) < 1e-9) break;
        }
        if (moons == 0 || chinaDay(t) > moon[moons - 1])
            moon[moons++] = chinaDay(t);
        guess = t + 29.53;
    }

    printf("# Chinese calendar 1901-2100 at UTC+8 from the Swiss Ephemeris (make_reference.c).\n");
    printf("# M <first day of a lunar month> <month 1..12> <leap 0/1> <lunar year>\n");
    printf("# T <Gregorian year> <days of the 24 solar terms from 小寒 to 冬至 as MMDD>\n");
    for (int y = 1901; y <= 2101; ++y) {
        int solstice0 = termDay[y - 1][23], solstice1 = termDay[y][23];
        int first = 0;
        while (moon[first + 1] <= solstice0) ++first;
        int last = first;
        while (moon[last + 1] <= solstice1) ++last;
        int count = last - first; /* months in the span */
        int leap = -1;
        if (count == 13)
            for (int i = first + 1; i < last && leap < 0; ++i) {
                int has = 0;
                for (int yy = y - 1; yy <= y; ++yy)
                    for (int n = 1; n < 24; n += 2)
                        if (termDay[yy][n] >= moon[i] && termDay[yy][n] < moon[i + 1]) has = 1;
                if (!has) leap = i;
            }
        int number = 10, lunarYear = y - 1;
        for (int i = first; i < last; ++i) {
            int isLeap = i == leap;
            if (!isLeap) number = number % 12 + 1;
            if (number == 1 && !isLeap) lunarYear = y;
            int gy, gm, gd;
            civil(moon[i], &gy, &gm, &gd);
            if (moon[i + 1] > swe_julday(1901, 1, 1, 12, SE_GREG_CAL) && gy <= 2100)
                printf("M %04d-%02d-%02d %d %d %d\n", gy, gm, gd, number, isLeap, lunarYear);
        }
    }
    for (int y = 1901; y <= 2100; ++y) {
        printf("T %d", y);
        for (int n = 0; n < 24; ++n) {
            int gy, gm, gd;
            civil(termDay[y][n], &gy, &gm, &gd);
            printf(" %02d%02d", gm, gd);
        }
        printf("\n");
    }
    return 0;
}
