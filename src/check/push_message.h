#pragma once
// What a push receiver gets for one alarm, in one of two forms:
//  - Text: the message as the body (UTF-8 plain text) and the title in a "Title" header, the
//    form simple notification servers take;
//  - Json: {"title": ..., "message": ...} for webhooks.
#include <string>
#include <string_view>

namespace orvelle::check {

enum class PushFormat { Text = 0, Json = 1 };

struct PushRequest {
    std::string body;          // UTF-8
    std::u16string headers;    // "Name: value\r\n" lines for the request
};

PushRequest ComposePush(PushFormat format, std::u16string_view title, std::u16string_view message);
// The title as a header value: control characters (a CR or LF would end the header and let a
// page's name add headers of its own) become blanks; a title beyond ASCII is sent as an
// RFC 2047 word (=?UTF-8?B?...?=), since a header carries no charset of its own.
std::u16string TitleHeaderValue(std::u16string_view title);
// The text as a JSON string literal, quotes included.
std::string JsonString(std::u16string_view text);

}  // namespace orvelle::check
