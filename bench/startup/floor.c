/* The floor of a start-up check: the least a program must do to tell today's due events. It reads
 * an event file in blocks of 2048 records (125 KB), checks every record against today by the due
 * rule written out plainly (resolve the "any" fields, then walk the early-notice window back day by
 * day while it is still after today), and prints the notice of each due event, one a line.
 *
 *     vog-floor EVENT_FILE YYYY-MM-DD
 *
 * Exits 1 when the file cannot be read, 2 on a bad command line. */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum { kRecordSize = 61, kNoticeWidth = 43, kRecordsPerBlock = 2048, kMaxEarly = 14 };

struct Date {
    int year, month, day;
};

static int IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

/* The day before, February counting 28 days except when stepping back into a leap February; a
 * date that reached year 0 stays there. */
static struct Date PreviousDay(struct Date d) {
    static const int kLength[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (d.day > 1) {
        d.day -= 1;
        return d;
    }
    d.month -= 1;
    if (d.month < 1) {
        d.month = 12;
        d.year = d.year - 1 < 1 ? 0 : d.year - 1;
    }
    d.day = kLength[d.month - 1] + (d.month == 2 && IsLeap(d.year) ? 1 : 0);
    return d;
}

static int Same(struct Date a, struct Date b) {
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

static int Later(struct Date a, struct Date b) {
    if (a.year != b.year) return a.year > b.year;
    if (a.month != b.month) return a.month > b.month;
    return a.day > b.day;
}

/* The one date an event stands for today: its "any" fields (0 or below) filled in. */
static struct Date Resolve(int d, int m, int y, struct Date t) {
    struct Date r = t;
    const int yearOfMonth = (t.month == 12 && m == 1) ? t.year + 1 : t.year;
    if (d >= 1 && m >= 1 && y >= 1) {
        r.year = y, r.month = m, r.day = d;
    } else if (d < 1 && m < 1 && y >= 1) {
        if (y != t.year) r.year = y, r.month = 1, r.day = 1;
    } else if (d < 1 && m >= 1 && y < 1) {
        r.year = yearOfMonth, r.month = m, r.day = m == t.month ? t.day : 1;
    } else if (d >= 1 && m < 1 && y < 1) {
        r.day = d;
        if (t.day > d) {
            r.month = t.month + 1;
            if (r.month > 12) r.month = 1, r.year = t.year + 1;
        }
    } else if (d >= 1 && m >= 1 && y < 1) {
        r.year = yearOfMonth, r.month = m, r.day = d;
    } else if (d >= 1 && m < 1 && y >= 1) {
        r.year = y, r.day = d;
        if (t.day > d) r.month = t.month + 1 > 12 ? 1 : t.month + 1;
    } else if (d < 1 && m >= 1 && y >= 1) {
        r.year = y, r.month = m, r.day = m == t.month ? t.day : 1;
    }
    return r;
}

/* 1 current, 2 pending, 0 not due. */
static int DueState(const unsigned char* record, struct Date today) {
    const int inUse = (int16_t)(record[43] | record[44] << 8);
    if (inUse == 0) return 0;
    const int month = (int8_t)record[45];
    const int day = (int8_t)record[46];
    const int year = (int16_t)(record[47] | record[48] << 8);
    const int early = (int8_t)record[49];
    struct Date date = Resolve(day, month, year, today);
    if (Same(date, today)) return 1;
    const int window = early > kMaxEarly ? kMaxEarly : early;
    for (int i = 1; i < window && Later(date, today); ++i) {
        date = PreviousDay(date);
        if (Same(date, today)) return 2;
    }
    return 0;
}

int main(int argc, char** argv) {
    struct Date today;
    if (argc != 3 || sscanf(argv[2], "%d-%d-%d", &today.year, &today.month, &today.day) != 3) {
        fprintf(stderr, "usage: vog-floor EVENT_FILE YYYY-MM-DD\n");
        return 2;
    }
    FILE* file = fopen(argv[1], "rb");
    if (file == NULL) {
        perror(argv[1]);
        return 1;
    }
    setvbuf(file, NULL, _IONBF, 0); /* the blocks below are the only buffer */
    static unsigned char block[kRecordsPerBlock * kRecordSize];
    char notice[kNoticeWidth + 1];
    notice[kNoticeWidth] = '\0';
    size_t got = 0;
    do {
        got = fread(block, kRecordSize, kRecordsPerBlock, file);
        for (size_t i = 0; i < got; ++i) {
            const unsigned char* record = block + i * kRecordSize;
            if (DueState(record, today) == 0) continue;
            memcpy(notice, record, kNoticeWidth);
            puts(notice);
        }
    } while (got == kRecordsPerBlock);
    const int failed = ferror(file);
    fclose(file);
    return failed ? 1 : 0;
}
