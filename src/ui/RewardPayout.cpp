/*
 * Pays money and diamonds into the economy, logs them, and starts the icon flight or announces an
 * offer's end. Money measures how far the balance really moved and hands that to ReportMoney,
 * which adds the shortfall to the log and shows the tip. Paying and flying icons are independent
 * calls, so a page that wants both makes both.
 */
#include "ui/RewardPayout.h"

#include <cstdio>
#include <string>

#include "core/EventManager.h"
#include "core/GameEntry.h"
#include "core/LocalizationManager.h"
#include "core/TipsManager.h"
#include "core/Util.h"
#include "data/DataManager.h"
#include "engine/log/Log.h"

namespace {

// Two decimals, so 1234.5 becomes "1234.50". The buffer bounds the result at 63 characters.
std::string Amount(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

void TellVaultFull(double added) {
  TipsManager* tips = GameEntry::Tips();
  LocalizationManager* texts = GameEntry::Localization();
  if (!tips || !texts) return;
  std::string text = texts->GetValue("金库已满，只增加了xx");
  // The first "xx" in the localized text is the slot for the amount; a translation without it is
  // shown unchanged.
  if (auto at = text.find("xx"); at != std::string::npos) text.replace(at, 2, Util::Num2String(added));
  tips->ShowText(text);
}

}  // namespace

namespace reward_payout {

double Money(std::string_view source, double amount, bool canBreak) {
  DataManager* economy = GameEntry::Data();
  if (!economy) return 0;
  const double before = economy->Money();
  economy->AddMoney(amount, true, canBreak);
  // The gain is taken from the balance and not from `amount`: if the balance goes from 900 to 1000
  // on an amount of 300, `added` is 100 and ReportMoney tells the player.
  const double added = economy->Money() - before;
  ReportMoney(source, amount, added);
  return added;
}

void ReportMoney(std::string_view source, double wanted, double added) {
  std::string line = "奖励到账:" + std::string(source) + " 钞票 +" + Amount(added);
  if (added < wanted) {
    line += " (金库已满,应得 +" + Amount(wanted) + ")";
    TellVaultFull(added);
  }
  engine::Log::Info(line);
}

void Diamonds(std::string_view source, double amount) {
  DataManager* economy = GameEntry::Data();
  if (!economy) return;
  // Unlike Money, no balance is compared here; the log names the amount asked for.
  economy->AddDiamond(amount);
  engine::Log::Info("奖励到账:" + std::string(source) + " 钻石 +" + Amount(amount));
}

void FlyMoney(int icons) {
  if (::Util* util = GameEntry::Util()) util->DoRewardAnim("TX_AddMoney", "Btn_AddMoney", nullptr, true, icons);
}

void FlyDiamonds(int icons) {
  if (::Util* util = GameEntry::Util()) util->DoRewardAnim("TX_AddDiamond", "Btn_AddDiamond", nullptr, true, icons);
}

void CompleteAdTask(int offer, bool accepted) {
  engine::Log::Info("广告任务结束:" + std::to_string(offer) + (accepted ? " 完成" : " 未完成"));
  if (EventManager* bus = GameEntry::Event()) bus->Send(EventID::CompleteAdTask, offer, accepted);
}

}  // namespace reward_payout
