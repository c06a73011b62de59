#pragma once
// The bag-tool windows the pills and tools of the carried bag open.
#include "crafting/enhance_equip_form.h"
#include "crafting/material_query_form.h"
#include "crafting/plier_form.h"
#include "crafting/potential_form.h"
#include "crafting/repair_form.h"
