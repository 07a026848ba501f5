// The commands that only compute: stack handling, arithmetic, functions, comparisons, bit
// logic, texts and variable definition.
#pragma once

#include <cstdint>

void befehl_fakultaet(); // !
void befehl_abs();
void befehl_acos();
void befehl_add();
void befehl_and();
void befehl_angle();
void befehl_asin();
void befehl_atn();
void befehl_clear();
void befehl_cos();
void befehl_dec();
void befehl_def();
void befehl_distance();
void befehl_div();
void befehl_dup();
void befehl_eq();
void befehl_eqv();
void befehl_even();
void befehl_exch();
void befehl_format();
void befehl_ge();
void befehl_gt();
void befehl_idiv();
void befehl_inc();
void befehl_int();
void befehl_istext();
void befehl_le();
void befehl_leftstr();
void befehl_length();
void befehl_log();
void befehl_log10();
void befehl_log2();
void befehl_lt();
void befehl_max();
void befehl_midstr();
void befehl_min();
void befehl_mod();
void befehl_mul();
void befehl_multidup();
void befehl_ne();
void befehl_neg();
void befehl_not();
void befehl_odd();
void befehl_or();
void befehl_pop();
void befehl_pos();
void befehl_rightstr();
void befehl_rnd();
void befehl_round();
void befehl_sin();
void befehl_sqr();
void befehl_stradd();
void befehl_sub();
void befehl_tan();
void befehl_xor();

// Seeds the generator of RND (every run start, from the clock).
void makrozufall_saeen(uint32_t saat);
