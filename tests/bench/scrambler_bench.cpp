// Throughput of the scrambler in both directions: one list of a few megabytes, and the same
// amount as lists of 16 KB (still larger than any real watch list). Prints figures; it checks nothing but the round trip.
//
// The stored form is eight bytes per byte of text, so one large scramble writes tens of MB of
// fresh memory; where the first touch of a page is slow (a virtual machine under Wine) that
// alone sets the pace. The bench prints that floor beside the figures.
#include "settings/scrambler.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

double Seconds() {
    LARGE_INTEGER counter, frequency;
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Watch-list records as the program stores them, with a few umlauts among the ASCII.
std::wstring SampleList(std::size_t characters) {
    const std::wstring record =
        L"tamsel.example\thttp://www.tamsel.example/news/m\u00e4rz.html\t3\t1\t2\r";
    std::wstring text;
    text.reserve(characters + record.size());
    while (text.size() < characters) text += record;
    text.resize(characters);
    return text;
}

struct Figures {
    double scramble = 1e9, unscramble = 1e9, freshOutput = 1e9;
    bool roundTrip = true;
};

// Best of five rounds, each passing every piece through both directions; a piece's results
// are dropped before the next piece, as after a save or a load of the program.
Figures Measure(const std::vector<std::wstring>& pieces) {
    Figures best;
    for (int round = 0; round < 5; ++round) {
        double scramble = 0, unscramble = 0, freshOutput = 0;
        for (const std::wstring& piece : pieces) {
            const double start = Seconds();
            const std::wstring stored = orvelle::settings::ScrambleText(piece);
            const double middle = Seconds();
            const std::wstring back = orvelle::settings::UnscrambleText(stored);
            const double end = Seconds();
            scramble += middle - start;
            unscramble += end - middle;
            best.roundTrip = best.roundTrip && back == piece;

            const double allocStart = Seconds();
            const std::wstring fresh(stored.size(), L'0');
            freshOutput += Seconds() - allocStart;
        }
        best.scramble = std::min(best.scramble, scramble);
        best.unscramble = std::min(best.unscramble, unscramble);
        best.freshOutput = std::min(best.freshOutput, freshOutput);
    }
    return best;
}

void Report(const char* what, const std::vector<std::wstring>& pieces) {
    std::size_t characters = 0;
    for (const auto& piece : pieces) characters += piece.size();
    const double megabytes = static_cast<double>(characters) / (1024.0 * 1024.0);
    const Figures f = Measure(pieces);
    std::printf("%s: %.1f MB of text, best of 5\n", what, megabytes);
    std::printf("  ScrambleText          %8.1f MB/s\n", megabytes / f.scramble);
    std::printf("  UnscrambleText        %8.1f MB/s\n", megabytes / f.unscramble);
    std::printf("  (filling memory of the stored size alone: %.1f MB/s of text)\n",
                megabytes / f.freshOutput);
    std::printf("  round trip            %s\n", f.roundTrip ? "ok" : "FAILED");
}

}  // namespace

int wmain(int, wchar_t**) {
    const std::size_t total = 4 * 1024 * 1024;
    Report("one list", {SampleList(total)});
    const std::size_t pieceSize = 16 * 1024;
    Report("lists of 16 KB", std::vector<std::wstring>(total / pieceSize, SampleList(pieceSize)));
    return 0;
}
