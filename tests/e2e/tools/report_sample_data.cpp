// Screenshot helper: fills the database of orvelle-abgleich.exe with a sample of pages as its
// checks would have left them, so that the report can be photographed without a network:
//   report_sample_data.exe <data folder> <list file>
// For each sample page it stores the page's state (with the last 30 checks, an hour apart, the
// newest 20 minutes ago) and, for an unseen change, the change as ChangeHtml makes it; the list
// file gets the sample watch list ("name<TAB>address<TAB>interval<TAB>alarm type<TAB>threshold"
// lines, UTF-8) for scrambled_value_writer.exe. The ftp entry was never checked: it is due, so
// "/EINMAL" writes the report without fetching anything.
#include "check/change_html.h"
#include "check/check_history.h"
#include "check/fnv1a_hex.h"
#include "check/page_state.h"
#include "check/utf8_bytes.h"
#include "check/web_address.h"
#include "store/page_database.h"

#include <windows.h>

#include <string>
#include <vector>

using namespace orvelle::check;

namespace {

struct SamplePage {
    std::u16string name, address;
    int interval;
    std::u16string seen, fetched;   // differ for an unseen change
    std::u16string outcomes;        // one letter per check, oldest first: u, c, f
    std::u16string detail;          // the last failure's
    std::u16string mailError = {};  // why the last check's alarm mail could not be sent; empty for none
};

std::u16string Repeat(std::u16string_view words, int times) {
    std::u16string text;
    for (int i = 0; i < times; ++i) text += std::u16string(words) + u" ";
    return text;
}

const std::u16string kPrices = u"Unsere Brote Roggenbrot 750 g 3,90 Euro Dinkelvollkorn 500 g 4,20 Euro Bauernbrot 1 kg 4,80 Euro "
                               u"Brötchen Weizenbrötchen 0,45 Euro Kürbiskernbrötchen 0,85 Euro Laugenbrezel 0,90 Euro ";
const std::u16string kPricesNew = u"Unsere Brote Roggenbrot 750 g 4,10 Euro Dinkelvollkorn 500 g 4,20 Euro Bauernbrot 1 kg 4,80 Euro "
                                  u"Brötchen Weizenbrötchen 0,50 Euro Kürbiskernbrötchen 0,85 Euro Laugenbrezel 0,90 Euro "
                                  u"Neu: Sonntags von 8 bis 11 Uhr geöffnet ";
const std::u16string kJobs = u"Offene Stellen Wir suchen Verstärkung für unser Team in Kassel. Sachbearbeitung Einkauf (m/w/d) "
                             u"Vollzeit ab sofort. ";
const std::u16string kJobsNew = kJobs + u"Fachinformatiker Systemintegration (m/w/d) Vollzeit oder Teilzeit ab 1. März. Ihre "
                                        u"Aufgaben: Betreuung der Arbeitsplätze und Server, Pflege des Netzwerks, Unterstützung "
                                        u"der Kolleginnen und Kollegen bei allen Fragen der Technik, Mitarbeit an der "
                                        u"Umstellung auf neue Systeme. Ihr Profil: abgeschlossene Ausbildung, Freude an der "
                                        u"Arbeit im Team, Führerschein Klasse B. Wir bieten: flexible Arbeitszeiten, "
                                        u"Jobticket, 30 Tage Urlaub. Bewerbungen bitte an die Personalabteilung. ";

const std::vector<SamplePage> kPages = {
    {u"Wetterwarnungen", u"https://wetter.example.net/warnungen", 1, u"Keine Warnungen", u"Keine Warnungen",
     u"uuuuuuucuuuuuuuuuucuuuuuuuuuuu", {}},
    {u"Bäckerei Preise", u"https://baeckerei.example.de/preise", 1, kPrices, kPricesNew,
     u"uuuuuuuuuuuuuuuuuuuuuuuuuuuucu", {},
     u"Keine Verbindung zum Mailserver „127.0.0.1:9“: die Verbindung wurde abgewiesen."},
    {u"Vereinsnachrichten", u"http://verein.example.org/news", 1, u"Termine", u"Termine",
     u"uuuuuuuuuuuuuuuuuuuuuuuuuuffff", u"Der Server antwortete nicht rechtzeitig."},
    {u"Stellenangebote", u"https://karriere.example.com/stellen?ort=kassel&typ=voll", 1, kJobs, kJobsNew,
     u"uuuuuuuuuuuuuuuuuuuucuuuuuuuuu", {}},
    {u"Fahrplan Linie 7", u"https://verkehr.example.org/linie-7", 1, Repeat(u"Abfahrt", 40), Repeat(u"Abfahrt", 40),
     u"uuuuuuuuuuuuuuuuuuuuuuuuuuuuuu", {}},
    {u"Dateiserver", u"ftp://ftp.example.com/pub/", 1, {}, {}, {}, {}},
    {u"Gemeindeblatt", u"https://gemeinde.example.de/blatt", 9, u"Ausgabe 12", u"Ausgabe 12",
     u"uuuuuuuuuuuucuuuuuuuuuuuuuuuuu", {}},
};

bool WriteUtf8(const std::wstring& path, const std::u16string& text) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const std::string bytes = ToUtf8(text);
    DWORD written = 0;
    const bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) && written == bytes.size();
    CloseHandle(file);
    return ok;
}

std::wstring Wide(const std::u16string& text) { return std::wstring(text.begin(), text.end()); }

std::int64_t Now() {
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    const std::int64_t steps = (static_cast<std::int64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    return (steps - 116'444'736'000'000'000) / 10'000'000;
}

PageState StateOf(const SamplePage& page, std::int64_t now) {
    PageState state;
    state.address = ParseWebAddress(page.address).url;
    const std::size_t changeSize = DiffWords(page.seen, page.fetched).changeSize;
    const std::int64_t first = now - 20 * 60 - 3600 * static_cast<std::int64_t>(page.outcomes.size() - 1);
    for (std::size_t i = 0; i < page.outcomes.size(); ++i) {
        state.lastCheck = first + 3600 * static_cast<std::int64_t>(i);
        state.changeSize = 0;
        state.result = CheckResult::Unchanged;
        if (page.outcomes[i] == u'c') {
            state.result = CheckResult::Changed;
            // The unseen change is the last one; earlier ones were seen, a few words each.
            state.changeSize = page.seen != page.fetched ? changeSize : 40 + 13 * i;
        } else if (page.outcomes[i] == u'f') {
            state.result = CheckResult::Failed;
            state.detail = page.detail;
            ++state.failuresInRow;
        }
        RecordCheck(state);
    }
    if (state.result != CheckResult::Failed) state.failuresInRow = 0;
    state.unreachableReported = state.failuresInRow >= 3;
    state.changeSize = page.seen != page.fetched ? changeSize : 0;
    state.textLength = page.fetched.size();
    state.fetchedHash = Fnv1aHex(page.fetched);
    return state;
}

// The page's checks one by one, as the companion would have stored them, the last with its texts
// and its unseen change: the database keeps each check's entry of the strip as it is stored.
bool StorePage(orvelle::store::PageDatabase& database, const std::u16string& key, const PageState& state,
               const SamplePage& page) {
    for (std::size_t i = 0; i + 1 < state.history.size(); ++i) {
        PageCheck earlier;
        earlier.state.history.assign(state.history.begin(), state.history.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        earlier.state.lastCheck = state.history[i].time;
        earlier.state.result = CheckResult::Unchanged;  // the strip's entry carries the outcome
        if (!database.SaveCheck(key, earlier)) return false;
    }
    PageCheck last;
    last.state = state;
    last.newFetched = page.fetched;
    last.newSeen = page.seen;
    if (state.changeSize) last.changeHtml = ChangeHtml(DiffWords(page.seen, page.fetched));
    if (page.mailError.empty()) return database.SaveCheck(key, last);
    // The change's alarm mail, tried once and waiting for the next pass.
    OutgoingAlarm mail;
    mail.page = key;
    mail.created = state.lastCheck;
    mail.alarm = {Alarm::Kind::Change, 0, state.changeSize};
    mail.entryName = page.name;
    mail.address = page.address;
    if (!database.SaveCheck(key, last, {mail})) return false;
    const auto waiting = database.WaitingDeliveries();
    return !waiting.empty() && database.DeliveryFailed(waiting.back().id, page.mailError);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) return 2;
    const std::wstring folder = argv[1];
    const std::u16string path = std::u16string(folder.begin(), folder.end()) + u"\\" + FromUtf8(orvelle::store::kDatabaseName);
    orvelle::store::PageDatabase::OpenProblem problem;
    std::string detail;
    const auto database = orvelle::store::PageDatabase::Open(ToUtf8(path), problem, detail);
    if (!database) return 3;
    const std::int64_t now = Now();
    std::u16string list;
    for (const SamplePage& page : kPages) {
        list += page.name + u"\t" + page.address + u"\t" + FromUtf8(std::to_string(page.interval)) + u"\t0\t0\n";
        if (page.outcomes.empty()) continue;  // never checked
        if (!StorePage(*database, Fnv1aHex(ParseWebAddress(page.address).url), StateOf(page, now), page)) return 3;
    }
    return WriteUtf8(argv[2], list) ? 0 : 3;
}
