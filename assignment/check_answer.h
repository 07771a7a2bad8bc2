// The data of the student's homework mechanism and what the system makes of
// them: body group A turns ω1 into ω2 and a hand-over velocity V, body group
// B turns V into the speed vD of point D. The data line and the answer line
// of the result panel show them.
#pragma once

#include <cstdint>
#include <string>

namespace talmo {

constexpr int kCheckFields = 9;

// The fields in their order on the entry screen (1 to 9).
enum CheckField : int {
  kFieldA = 1,  // number of body group A
  kFieldB,      // number of body group B
  kFieldAlpha,  // α, degrees
  kFieldBeta,   // β, degrees
  kFieldOmega1, // ω1, angular velocity of link 1
  kFieldL1,     // L1, length of rod 1
  kFieldR1,     // R1, radius
  kFieldL2,     // L2, length of rod 2
  kFieldR2,     // r2, radius
};

struct CheckParameters {
  double value[kCheckFields];  // in field order, value[field - 1]
  int16_t groupA, groupB;      // A and B as whole numbers

  double operator[](int field) const { return value[field - 1]; }
};

// The least and greatest acceptable value of each field (both included), in
// field order.
constexpr double kCheckLeast[kCheckFields] = {1, 1, 0, 0, 0.01, 0.01, 0.01, 0.01, 0.01};
constexpr double kCheckGreatest[kCheckFields] = {18, 18, 89, 89, 41.5, 4.8, 5.6, 4.5, 3.3};

// A 6, B 11, α 9, β 11, ω1 3, L1 1.44, R1 0.62, L2 1.62, r2 0.45.
CheckParameters DefaultCheckParameters();
// Stores one field's value; A and B also as whole numbers (value + 0.5, cut).
void StoreCheckValue(CheckParameters& parameters, int field, double value);

// ω2, V and vD; a quantity that has no value for these data (a denominator
// of zero) is not a finite number.
struct CheckAnswer {
  double omega2;
  double handOver;
  double vD;
};
CheckAnswer SolveCheck(const CheckParameters& parameters);

// The data line: A, B, the whole parts of α, β and ω1, L1 and L2, and R1 and
// r2 for the body groups B that use them, else dashes.
std::string FormatCheckData(const CheckParameters& parameters);
// ω2 and vD as "%8.3lf\t\t  %7.3lf\n", a dash standing for a number that is
// not finite.
std::string FormatCheckAnswer(const CheckAnswer& answer);
bool HasSolution(const CheckAnswer& answer);

// Computes the answer and draws the data line at (dataX, dataY) and the
// answer values at (answerX, answerY), both in colour 0; when ω2 or vD has
// no value, the remark "нет решения при этих данных" goes 12 rows below
// the values, clear of the subscripts of the answer's labels.
void ComputeCheckAnswer(const CheckParameters& parameters, int dataX, int dataY, int answerX,
                        int answerY);

}  // namespace talmo
