#pragma once
// The bag-tool windows the pills and tools of the carried bag open.
#include "crafting/tools/enhance_equip_form.h"
#include "crafting/tools/material_query_form.h"
#include "crafting/tools/plier_form.h"
#include "crafting/tools/potential_form.h"
#include "crafting/tools/repair_form.h"
