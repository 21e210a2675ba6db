/*
 * Checks the byte format exchanged with another process. EncodeStatus and DecodeStatus carry the
 * list of entry states, EncodeRequest and DecodeRequest carry one request, and each pair must
 * round-trip. The sender drops or cuts values over the limits and refuses an over-long request,
 * while the decoders reject any altered byte sequence whole. LastCheckText and UnseenCountText
 * turn a state into German panel lines.
 */
#include "core/companion_messages.h"
#include "core/companion_status_text.h"

#include "test_printing.h"

#include <gtest/gtest.h>

#include <functional>

namespace orvelle::core::companion {
namespace {

// Three entries that differ in every field: a changed page with unseen changes, a never-checked
// non-ASCII address, and a failure carrying a reason. The first address has 17 UTF-16 units, which
// the damage offsets further down depend on.
std::vector<EntryStatus> SampleStatus() {
    return {
        {u"http://a.example/", 1'797'170'700, LastResult::Changed, 12, u"", true},
        {u"www.b.example/ü", 0, LastResult::Never, 0, u"", false},
        {u"http://c.example/", 5, LastResult::Failed, 0, u"Server nicht gefunden", false},
    };
}

TEST(CompanionMessagesTest, StatusAndRequestsReadBackAsTheyWereSent) {
    // Decoding must give back equal entries, and an empty list must decode to an empty list rather
    // than to a failure.
    const Bytes status = EncodeStatus(SampleStatus());
    EXPECT_EQ(DecodeStatus(status.data(), status.size()), SampleStatus());
    const Bytes none = EncodeStatus({});
    EXPECT_EQ(DecodeStatus(none.data(), none.size()), std::vector<EntryStatus>{});

    // Hello carries no address and the other kinds do. EncodeRequest can refuse, so its result is
    // checked before it is dereferenced.
    for (const Request& request : {Request{RequestKind::Hello, u""}, Request{RequestKind::CheckNow, u"http://a.example/"},
                                   Request{RequestKind::Seen, u"www.ä.example"}}) {
        const auto bytes = EncodeRequest(request);
        ASSERT_TRUE(bytes);
        EXPECT_EQ(DecodeRequest(bytes->data(), bytes->size()), request);
    }
}

TEST(CompanionMessagesTest, TheSenderKeepsWithinTheLimits) {
    std::vector<EntryStatus> entries = SampleStatus();
    // One unit over the address limit drops this entry from the payload instead of failing the
    // whole encoding, so two entries come back.
    entries[1].address.assign(kMaxAddressUnits + 1, u'a');  // left out
    entries[2].reason.assign(kMaxReasonUnits + 5, u'r');     // cut
    const Bytes bytes = EncodeStatus(entries);
    const auto read = DecodeStatus(bytes.data(), bytes.size());
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 2u);
    // The cut reason belongs to the third entry, which is read back at index 1 because the second
    // was dropped.
    EXPECT_EQ((*read)[1].reason.size(), kMaxReasonUnits);
    // A request holds a single address, so an over-long one is refused instead of dropped.
    EXPECT_FALSE(EncodeRequest({RequestKind::Seen, std::u16string(kMaxAddressUnits + 1, u'a')}));
}

// Another process's bytes: whatever does not read exactly as a payload is rejected whole.
TEST(CompanionMessagesTest, DamagedOrHostilePayloadsAreRejected) {
    // Each damage starts from a fresh copy of this valid payload. The offsets treat byte 0 as the
    // version and bytes 4 to 7 as the entry count. The first entry's address length starts at 8
    // and its units at 12. Past those 34 bytes, offset 7 is the top byte of the time, 8 the result
    // and 9 the unseen flag.
    const Bytes good = EncodeStatus(SampleStatus());
    struct Case { const char* what; std::function<void(Bytes&)> damage; } cases[] = {
        {"empty", [](Bytes& b) { b.clear(); }},
        {"cut in the header", [](Bytes& b) { b.resize(6); }},
        {"cut in an entry", [](Bytes& b) { b.pop_back(); }},
        {"a byte too many", [](Bytes& b) { b.push_back(0); }},
        {"another version", [](Bytes& b) { b[0] = 2; }},
        {"more entries than bytes", [](Bytes& b) { b[4] = 4; }},
        {"a count of four billion", [](Bytes& b) { b[4] = b[5] = b[6] = b[7] = 0xFF; }},
        {"an address longer than the payload", [](Bytes& b) { b[9] = 0x10; }},
        {"an address longer than the limit", [](Bytes& b) { b[10] = 0x02; }},
        {"an unknown result", [](Bytes& b) { b[12 + 2 * 17 + 8] = 6; }},
        {"an unseen flag that is no flag", [](Bytes& b) { b[12 + 2 * 17 + 9] = 2; }},
        {"a negative time", [](Bytes& b) { b[12 + 2 * 17 + 7] = 0x80; }},
    };
    for (const Case& c : cases) {
        Bytes bytes = good;
        c.damage(bytes);
        // Every damaged status payload must also fail as a request, so neither decoder accepts a
        // broken payload or one of the other kind.
        EXPECT_FALSE(DecodeStatus(bytes.data(), bytes.size())) << c.what;
        EXPECT_FALSE(DecodeRequest(bytes.data(), bytes.size())) << c.what;
    }
    // A null pointer with a nonzero size must be refused, not read.
    EXPECT_FALSE(DecodeStatus(nullptr, 12));

    // The offsets used below treat byte 4 as the kind, byte 8 as the address length and 12 onward
    // as the 17 address units. Setting the kind to 1 makes it a hello, which may not carry an
    // address.
    const Bytes check = *EncodeRequest({RequestKind::CheckNow, u"http://a.example/"});
    struct RequestCase { const char* what; std::function<void(Bytes&)> damage; } requests[] = {
        {"an unknown kind", [](Bytes& b) { b[4] = 9; }},
        {"a check without an address", [](Bytes& b) { b.resize(12); b[8] = 0; }},
        {"a hello with an address", [](Bytes& b) { b[4] = 1; }},
        {"an odd length", [](Bytes& b) { b.pop_back(); }},
        {"an address longer than the payload", [](Bytes& b) { b[8] = 18; }},
    };
    for (const RequestCase& c : requests) {
        Bytes bytes = check;
        c.damage(bytes);
        EXPECT_FALSE(DecodeRequest(bytes.data(), bytes.size())) << c.what;
    }
}

TEST(CompanionStatusTextTest, PanelTextsInGerman) {
    // A fixed local time is passed in, so the texts do not depend on the clock or time zone.
    // Counts are grouped with dots, and each CR and LF in a reason becomes one blank, giving two
    // blanks for CRLF.
    const LocalTime at{2026, 12, 13, 14, 5};
    struct Case { EntryStatus status; const char16_t* text; } cases[] = {
        {{u"a", 1, LastResult::Unchanged, 0, u"", false}, u"Zuletzt geprüft 13.12.2026 14:05: unverändert"},
        {{u"a", 1, LastResult::Changed, 12, u"", true}, u"Zuletzt geprüft 13.12.2026 14:05: 12 Zeichen geändert"},
        {{u"a", 1, LastResult::Changed, 1234567, u"", true}, u"Zuletzt geprüft 13.12.2026 14:05: 1.234.567 Zeichen geändert"},
        {{u"a", 1, LastResult::Failed, 0, u"Zeit\r\nabgelaufen", false}, u"Zuletzt geprüft 13.12.2026 14:05: Fehler: Zeit  abgelaufen"},
        {{u"a", 1, LastResult::First, 0, u"", false}, u"Zuletzt geprüft 13.12.2026 14:05: erstmals abgerufen"},
        {{u"a", 1, LastResult::NotCheckable, 0, u"ftp", false}, u"Zuletzt geprüft 13.12.2026 14:05: nicht prüfbar: ftp"},
        {{u"a", 0, LastResult::Never, 0, u"", false}, u"Noch nicht geprüft"},
    };
    for (const Case& c : cases) EXPECT_EQ(LastCheckText(c.status, at), c.text) << testing::Shown(c.text);

    // No unseen changes give an empty text; exactly one takes the singular, and larger counts are
    // grouped with a dot.
    EXPECT_EQ(UnseenCountText(0), u"");
    EXPECT_EQ(UnseenCountText(1), u"1 ungesehene Änderung");
    EXPECT_EQ(UnseenCountText(3), u"3 ungesehene Änderungen");
    EXPECT_EQ(UnseenCountText(1000), u"1.000 ungesehene Änderungen");
}

}  // namespace
}  // namespace orvelle::core::companion
