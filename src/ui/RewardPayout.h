#pragma once
// Paying a page's reward: through the economy, written to the log, with the icons flying to
// the top bar. A page's reward is paid at most once (RewardClaim), also when an
// advertisement's answer comes after the page has closed.
//
//   auto claim = std::make_shared<RewardClaim>();
//   if (claim->Take()) reward_payout::Money("离线收益", offer, true);

#include <string_view>

// Shared between a page and the advertisement callbacks it leaves behind.
class RewardClaim {
 public:
  // True the first time only.
  bool Take() {
    if (taken_) return false;
    taken_ = true;
    return true;
  }
  bool taken() const { return taken_; }

 private:
  bool taken_ = false;
};

namespace reward_payout {

// AddMoney(amount, true, canBreak); answers what really reached the balance (less when the
// vault's capacity held it back, which the player is told by a tip).
double Money(std::string_view source, double amount, bool canBreak);
// Logs a money gain made elsewhere and tells the player when the vault held some back.
void ReportMoney(std::string_view source, double wanted, double added);
void Diamonds(std::string_view source, double amount);
// The icons to the top bar's money or diamond button.
void FlyMoney(int icons = 8);
void FlyDiamonds(int icons = 8);
// The offer ends: the main screen slides it out (1 cake, 2 airship, 3 helper).
void CompleteAdTask(int offer, bool accepted);

}  // namespace reward_payout
