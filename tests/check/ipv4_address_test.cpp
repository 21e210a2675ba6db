#include "check/ipv4_address.h"

#include <gtest/gtest.h>

namespace orvelle::check {
namespace {

TEST(Ipv4AddressTest, OnlyFourDecimalPartsUpTo255AreAddresses) {
    struct Case {
        const char16_t* host;
        bool address;
    } cases[] = {
        {u"127.0.0.1", true},         {u"255.255.255.255", true}, {u"0.0.0.0", true},
        {u"127.1.3.232", true},       {u"256.0.0.1", false},      {u"1.2.3.1000", false},
        {u"1.2.3", false},            {u"1.2.3.4.5", false},      {u"1.2.3.4.", false},
        {u".1.2.3.4", false},         {u"1..2.3", false},         {u"0x7f.0.0.1", false},
        {u"127.1", false},            {u"example.com", false},    {u"1.2.3.example", false},
        {u"[::1]", false},            {u"", false},               {u"1.2.3.4a", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsIpv4Address(c.host), c.address) << "case " << (&c - cases);
}

}  // namespace
}  // namespace orvelle::check
