#include "abgleich/alarm_delivery.h"

#include "abgleich/clock.h"
#include "abgleich/mail_account.h"
#include "abgleich/orvelle_settings.h"
#include "abgleich/proxy_setting.h"
#include "abgleich/push_sender.h"
#include "abgleich/smtp_client.h"
#include "abgleich/test_hooks.h"
#include "abgleich/user_mutex.h"
#include "check/alarm_mail.h"
#include "check/alarm_text.h"
#include "check/delivery_text.h"
#include "check/push_message.h"
#include "runtime/wide_text.h"

#include <algorithm>
#include <map>

namespace orvelle::abgleich {
namespace {

using check::DeliveryChannel;
using check::OutgoingAlarm;

// Another run's delivery may take this long (a server that never answers costs its time-out per
// message); after it, this run leaves its rows to the next pass.
constexpr DWORD kSendingWaitMs = 5 * 60'000;

bool KindGoesOut(const AlarmChannels& channels, check::Alarm::Kind kind) {
    switch (kind) {
    case check::Alarm::Kind::Change: return channels.changes;
    case check::Alarm::Kind::Unreachable: return channels.unreachable;
    case check::Alarm::Kind::ReachableAgain: return channels.reachableAgain;
    }
    return false;
}

bool MailSet(const MailSettings& mail) { return !mail.server.empty() && !mail.recipients.empty(); }

// Whether the row's channel is still one the user sends this kind of alarm on.
bool StillWanted(const AlarmSettings& settings, const OutgoingAlarm& row) {
    if (!KindGoesOut(settings.channels, row.alarm.kind)) return false;
    if (row.channel == DeliveryChannel::Mail) return MailSet(settings.mail);
    const std::wstring address = runtime::ToWideText(row.pushAddress);
    return std::find(settings.push.addresses.begin(), settings.push.addresses.end(), address) != settings.push.addresses.end();
}

struct Sent {
    bool ok = false;
    std::u16string text;  // why not, in German
};

Sent SendMail(const OutgoingAlarm& row, const MailSettings& mail, store::PageDatabase& queue) {
    if (!mail.userName.empty() && mail.password.empty())
        return {false, u"Das gespeicherte Kennwort des E-Mail-Kontos lässt sich nicht lesen. Bitte das Kennwort in den "
                       u"Einstellungen neu eingeben."};
    check::AlarmMailFacts facts{row.alarm, row.entryName, row.address, queue.DeliveryChangeHtml(row.id).value_or(u"")};
    const auto message = check::BuildAlarmMail(facts, MailPartiesOf(mail));
    if (!message) return {false, runtime::ToCoreText(kNoMailAddresses)};
    const SmtpOutcome outcome = SendSmtpMail(SmtpSettingsOf(mail), mail.sender, mail.recipients, message->message);
    return {outcome.sent, runtime::ToCoreText(outcome.text)};
}

Sent SendPushOf(const OutgoingAlarm& row, const PushSettings& push, const ProxySetting& proxy) {
    const check::AlarmText text = check::TextOfAlarm(row.alarm, row.entryName);
    // The address below the text: a phone's notification has no report to open.
    const check::PushRequest request = check::ComposePush(push.format, text.title, text.message + u"\n" + row.address);
    const PushOutcome outcome = SendPush(runtime::ToWideText(row.pushAddress), request, proxy);
    return {outcome.sent, runtime::ToCoreText(outcome.text)};
}

Notice NoticeOf(const check::DeliveryNoticeText& text) {
    return {runtime::ToWideText(text.title), runtime::ToWideText(text.message), {}, true, {}};
}

}  // namespace

std::vector<OutgoingAlarm> OutgoingAlarmsOf(const AlarmSettings& settings, const std::u16string& page,
                                            const check::Alarm& alarm, const std::u16string& entryName,
                                            const std::u16string& address, std::int64_t now) {
    std::vector<OutgoingAlarm> rows;
    if (!KindGoesOut(settings.channels, alarm.kind)) return rows;
    OutgoingAlarm row;
    row.page = page;
    row.created = now;
    row.alarm = alarm;
    row.alarm.entry = 0;
    row.entryName = entryName;
    row.address = address;
    if (MailSet(settings.mail)) rows.push_back(row);
    row.channel = DeliveryChannel::Push;
    for (const std::wstring& push : settings.push.addresses) {
        row.pushAddress = runtime::ToCoreText(push);
        rows.push_back(row);
    }
    return rows;
}

DeliveryOutcome DeliverAlarms(const PageStore& store, const std::function<bool()>& goOn) {
    DeliveryOutcome outcome;
    store::PageDatabase* queue = store.Deliveries();
    if (!queue) return outcome;
    UserMutex sending(L"Versand");
    if (!sending.Acquire(kSendingWaitMs)) return outcome;
    const std::int64_t now = UnixNow();
    for (const auto& dropped : {queue->DropInterruptedDeliveries(now), queue->DropExpiredDeliveries(now)}) {
        if (dropped.empty()) continue;
        outcome.notices.push_back(NoticeOf(check::DroppedDeliveryNotice(dropped)));
        outcome.reportChanged = true;
    }
    std::vector<OutgoingAlarm> waiting = queue->WaitingDeliveries();
    if (waiting.empty()) return outcome;
    const AlarmSettings settings = LoadAlarmSettings();
    const ProxySetting proxy = HttpProxyOf(ReadOrvelleSettings().connection);
    // A channel that failed once in this run fails its other messages alike (a server down, a
    // login refused): they are not tried again until the next pass, each costing a time-out.
    std::map<std::u16string, std::u16string> failedChannels;
    std::vector<OutgoingAlarm> firstFailures;
    for (OutgoingAlarm& row : waiting) {
        if (!goOn()) break;
        if (!StillWanted(settings, row)) {
            queue->CancelDelivery(row.id);
            outcome.reportChanged = outcome.reportChanged || row.attempts > 0;
            continue;
        }
        const std::u16string channel = row.channel == DeliveryChannel::Mail ? u"" : row.pushAddress;
        std::u16string error;
        if (const auto failed = failedChannels.find(channel); failed != failedChannels.end()) {
            error = failed->second;
        } else {
            if (!queue->BeginDelivery(row.id)) continue;
            const Sent sent = row.channel == DeliveryChannel::Mail ? SendMail(row, settings.mail, *queue)
                                                                   : SendPushOf(row, settings.push, proxy);
            // The test hook's kill between the server taking the message and the row's end.
            if (CrashRequestedWhileWriting(L"Versand")) CrashNow();
            if (sent.ok) {
                queue->DeliverySent(row.id);
                outcome.reportChanged = outcome.reportChanged || row.attempts > 0;
                continue;
            }
            error = sent.text;
            failedChannels.emplace(channel, error);
        }
        queue->DeliveryFailed(row.id, error);
        outcome.reportChanged = true;
        if (row.attempts == 0) {
            row.lastError = error;
            firstFailures.push_back(row);
        }
    }
    // Said once per message, at its first failure: a server down for hours would otherwise raise
    // a notice on every pass.
    if (!firstFailures.empty()) outcome.notices.push_back(NoticeOf(check::FailedDeliveryNotice(firstFailures)));
    return outcome;
}

}  // namespace orvelle::abgleich
