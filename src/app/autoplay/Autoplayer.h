#pragma once
// Plays the game from a fresh save as a player of the profile would, through the pages and
// the map only (PlayerInput), reading the screen to decide (TaskPlanner), in sessions with the
// game quit in between and the wall clock moving on, and writes the milestones of the run.
//
// Each look at the screen deals with the first thing a player would: an advertisement on
// screen, the tutorial's overlays, a money box waiting, the open pop-up, the main screen's
// task bubble and offers, then the next purchase for the current task step.

#include <iosfwd>
#include <map>
#include <string>

#include "app/autoplay/Milestones.h"
#include "app/autoplay/PlayerInput.h"
#include "app/autoplay/Profile.h"
#include "app/autoplay/RunChecks.h"
#include "app/autoplay/TaskPlanner.h"

class ScenarioHost;

class Autoplayer {
 public:
  Autoplayer(ScenarioHost& host, AutoplayProfile profile, std::ostream& milestones);

  // Plays until the profile's last step; 0 when it got there with every check held, else 1
  // with the reason written to err.
  int Run(std::ostream& err);

 private:
  // One look at the screen and what the player does about it; answers how long until the next.
  double Look();
  bool AnswerAdvertisement();
  bool FollowTutorial();
  bool CollectMoneyBoxes();
  bool HandlePopUp(const std::string& page);
  bool HandleBuildingPage(const std::string& page, const Intent& intent);
  bool HandleResearchPage(const Intent& intent);
  bool HandleMainScreen(const Intent& intent);
  bool TakeOffers();
  bool Act(const Intent& intent);
  bool Close(const std::string& page);
  // A click on a control of an open page; a refusal is noted and the page left next time.
  bool Tap(const std::string& path);
  // The same for a click that spends or claims: it counts as progress.
  void Purchase(const std::string& path);
  bool CloseAllPopUps();

  void PlaySession(double seconds);
  void Spend(double seconds);
  void AccountWait(const Intent& intent, double seconds);
  void NoteRefusal();
  void UpdateClock();
  std::string TopPopUp() const;
  static bool Shown(const std::string& path);
  // The open pages with their layers, for the record of a failed run.
  static std::string OpenPagesJson();

  AutoplayProfile profile_;
  PlayerInput input_;
  Milestones milestones_;
  RunChecks checks_;
  PlayClock clock_;
  double gameBase_ = 0;       // game seconds of the sessions before this one
  double wallStartOA_ = 0;    // the wall clock at the first start, as an OLE date
  double nextSample_ = 0;
  double lastProgress_ = 0;   // play time of the last purchase, claim or milestone
  bool deadEndReported_ = false;
  double lastDailyVisit_ = -1e9, lastOffer_ = -1e9, lastRefusalNote_ = -1e9;
  int refusals_ = 0;
  int adsWatched_ = 0, adsSkipped_ = 0;
  std::string lastBoxTap_;  // why the last tap on a money box was refused
  std::string refusedPage_;
  int stepOfWaits_ = 0;
  std::map<std::string, double> stepWaits_, totalWaits_;
  bool offersTakenOnPage_ = false;  // the daily or double-income page: its claims were tried
};
