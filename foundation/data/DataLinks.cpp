/*
 * Default save upload: one log line, so callers need no null check.
 */
#include "foundation/data/DataLinks.h"

#include "engine/core/Log.h"

void DataLinks::NoServerUploader::saveDataOnServer() {
  engine::log::info("Save upload skipped: no server client is linked");
}
