#pragma once
// The planner's tables in the start folder: the plannings (PlannWin, a year of concept letters per row) and
// the concepts (ConcPlan, a letter with its description and colour), made with the seed concepts when
// missing.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/rt/value.h"

namespace kx::agenda {

inline constexpr std::string_view kPlanningTable = "PlannWin";
inline constexpr std::string_view kConceptTable = "ConcPlan";

struct SeedConcept {
    char cKey;
    const char* cText;  // UTF-8
    std::int64_t nColor;
};
// The sixteen concepts of a new table, in key order (there are no keys F and G).
inline constexpr SeedConcept kSeedConcepts[] = {{'A', "Festivo nacional", 128},
                                                {'B', "Festivo local", 65535},
                                                {'C', "Laborales", 8421504},
                                                {'D', "Sábado", 16711680},
                                                {'E', "Domingo", 8388608},
                                                {'H', "", 0},
                                                {'I', "", 8388736},
                                                {'J', "", 16711935},
                                                {'K', "", 8421376},
                                                {'L', "", 16776960},
                                                {'M', "", 255},
                                                {'N', "", 32768},
                                                {'O', "", 65280},
                                                {'P', "", 16777215},
                                                {'Q', "", 12632256},
                                                {'R', "", 32896}};

rt::Value PlanningStructure();
rt::Value ConceptStructure();

// The resource picture showing a concept's colour ("BM_ROJO" for 128); "BM_NEGRO" for a colour that has none.
std::string ColourPicture(std::int64_t nColor);

// Whether a table or index file of the planner is missing.
bool PlannerFilesMissing();
// Makes each missing table (the concepts with their seed rows) and builds the tags of a table whose index
// file is missing.
void CREAPLANNWIN();
// Appends the seed concepts to the concept table open in the current work area.
void AADCONCEP();

}  // namespace kx::agenda
