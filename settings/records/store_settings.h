// store_settings.h: the settings records of SCRAWLET.INI together with StoreSettings, the one way they are stored.
#pragma once

// StoreSettings({&display, &breeding, &animation}) stores the records in that order and tells the
// first failure once, naming the file and why; it lives with the record machinery in platform/,
// where the file dialogs store their folders through it too.
#include "platform/profile_record.h"
#include "settings/records/an_params.h"
#include "settings/records/autograph_defaults.h"
#include "settings/records/disp_params.h"
#include "settings/records/stored_breed_params.h"
