// The lesson roads of the main loop: a category (level menu, lessons, the
// next-level question, the end of the category) and the introduction.
#pragma once

// States 8 to 12: the lessons of one category.
void RunCategory();
// State 4: the introduction, a lesson set of its own at level 1.
void RunIntroduction();
