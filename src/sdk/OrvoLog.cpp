/*
 * Filters the bundle's log lines by a switch and a level, both kept in SDKBundleState. Without
 * that state the setters do nothing and lines are written at DEBUG level.
 */
#include "sdk/OrvoLog.h"

#include "engine/log/Log.h"
#include "sdk/SDKBundleState.h"

namespace {

int Level() {
  auto* s = SDKBundleState::Get();
  return static_cast<int>(s ? s->logLevel : OrvoLogLevel::DEBUG);
}

}  // namespace

void OrvoLog::Initialize(OrvoLogLevel level) {
  if (auto* s = SDKBundleState::Get()) {
    s->logLevel = level;
    // Also turns the lines back on after an earlier DisableLogs.
    s->logsEnabled = true;
  }
}

void OrvoLog::EnableLogs() {
  if (auto* s = SDKBundleState::Get()) s->logsEnabled = true;
}

void OrvoLog::DisableLogs() {
  if (auto* s = SDKBundleState::Get()) s->logsEnabled = false;
}

bool OrvoLog::IsLogsEnabled() {
  auto* s = SDKBundleState::Get();
  return !s || s->logsEnabled;
}

void OrvoLog::Log(std::string_view tag, std::string_view message) {
  // The three writers compare the enum's numeric value, so reordering OrvoLogLevel changes what
  // gets written. The switch comes first and silences errors too.
  if (IsLogsEnabled() && Level() > 1) engine::Log::Info(Format(tag, message));
}

void OrvoLog::LogW(std::string_view tag, std::string_view message) {
  if (IsLogsEnabled() && Level() > 0) engine::Log::Warning(Format(tag, message));
}

void OrvoLog::LogE(std::string_view tag, std::string_view message) {
  if (IsLogsEnabled() && Level() >= 0) engine::Log::Error(Format(tag, message));
}

std::string OrvoLog::Format(std::string_view tag, std::string_view message) {
  return " " + std::string(TAG) + "/" + std::string(tag) + ": " + std::string(message);
}
