#include "gui/frame/TrayIcon.h"

namespace {

TrayIcon* g_standIn = nullptr;

}  // namespace

void TrayIcon::setStandIn(TrayIcon* standIn) { g_standIn = standIn; }
TrayIcon* TrayIcon::standIn() { return g_standIn; }
