// Two-outline gradients: how their records carry where the second outline begins. Option
// bytes 7, 57 and 107 store the point count of the first outline; 157 (value 7 with both
// colour flags) stores none, so the reader finds where the second begins and the writers
// store the points so that it does. Every file that holds them keeps this one rule.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The work the reader of one file may spend on these splits, in edge comparisons and grid
// cells. Past it each further split is the one that leaves the two outlines shortest.
constexpr int64_t verlaufsteilung_dateibudget = 30'000'000;

// The option bytes of two-outline gradients.
constexpr bool verlauf_zweiumrisse(uint8_t option)
{
    return option == 7 || option == 57 || option == 107 || option == 157;
}

// Where the second outline begins, for a record that does not say: the point count of the
// first outline, from the n points x, y of the record. The gradient takes points 1..m and
// m + 1..n - 1 as two closed outlines. 0 when the points cannot make two. Of all splits the
// reader takes one whose outlines do not cross themselves, then the larger enclosed area,
// then the shorter length. budget is the work left for the file; the split takes its share.
int zweiumrisse_teilen(const double *x, const double *y, int n, int64_t &budget);
// The same for the first n points of the point list, with the whole budget of a file.
int zweiumrisse_teilen(int n);

// For the writers: puts the n points x, y of a gradient whose first outline has m points
// into an order that draws the same picture and that the reader, with budget left for the
// file, splits at m: as they are, both outlines rotated by corresponding steps, or both
// reversed. true: x and y hold that order, and budget what the reader has left after it.
// false when there is none (or finding one would take too long): x, y and budget unchanged.
bool zweiumrisse_ordnen(std::vector<double> &x, std::vector<double> &y, int m, int64_t &budget);

// While one lives, the splits of this thread keep their working memory from one record to
// the next, however large it grew; when the last ends, a large one is given back. Each
// file's reader and writer holds one (in its TVerlaufsumrisse).
class TVerlaufsarbeit {
public:
    TVerlaufsarbeit();
    TVerlaufsarbeit(const TVerlaufsarbeit &);
    TVerlaufsarbeit &operator=(const TVerlaufsarbeit &) { return *this; }
    ~TVerlaufsarbeit();
    // The bytes the splits' working memory of this thread takes now.
    static size_t speicher();
};

// Where a file's records of option byte 157 may carry the first outline's count.
enum class TZweitzahl : uint8_t {
    nie,      // symbol files and "KDC-Format": the form as it stands, never
    notfalls, // drawing files: where no order of the points reads back right; the reader
              // takes the count where the record then ends right in front of its terminator
    immer,    // the program's own exact clipboard content: always, the points as they are
};

// The two-outline gradients of one file, for its writer and its reader alike: both keep
// the work the reader has left for splitting them.
class TVerlaufsumrisse {
public:
    explicit TVerlaufsumrisse(TZweitzahl zweitzahl) : zweitzahl_(zweitzahl) {}

    // For the writer, a gradient of the option byte with the points x, y whose first outline
    // has m points: puts the points into the order they are stored in and says whether the
    // record carries m. genau turns false when the reader will split them elsewhere (a
    // symbol file has no form for them then).
    bool schreiben(uint8_t option, std::vector<double> &x, std::vector<double> &y, uint16_t m, bool &genau);

    // For the reader: whether a record of the option byte carries the count. endet_mit_zahl:
    // the record, read with a count, would end right in front of its terminator (only
    // drawing files tell; it decides for 157 there).
    bool mit_zahl(uint8_t option, bool endet_mit_zahl = false) const;
    // The first outline's point count of a two-outline gradient record with the n points
    // x, y; zahl is the count the record carried, if mit_zahl said so.
    uint16_t erster_umriss(uint8_t option, bool mitzahl, uint16_t zahl, const double *x, const double *y,
                           uint16_t n);

private:
    TZweitzahl zweitzahl_;
    TVerlaufsarbeit arbeit_;
    int64_t budget_ = verlaufsteilung_dateibudget; // what the reader has left for splits
};
