#pragma once

#include <QList>
#include <QString>

// The fixed vocabulary of the suit: 18 parts of two muscles each and the
// 40 electrode pairs with their pins, names and fixed slider places.
struct PairInfo
{
    int id;
    int part;
    const char *contact1;
    const char *contact2;
    int first;
    const char *name;
    int sliderX; // -1: no slider cell
    int sliderY;
};

class SuitLayout
{
public:
    static const QList<PairInfo> &pairs();
    // Muscle n = 2 * part for the first muscle, 2 * part + 1 for the second.
    static int muscleOf(const PairInfo &pair) { return 2 * pair.part + (pair.first ? 0 : 1); }
    static QString elementId(int muscle);  // e.g. "tibialis_anterior_R"
    static QString muscleName(int muscle); // e.g. "tibialis anterior (right)"
    static bool isUpperPart(int part) { return part >= 6 && part <= 15; }
    static QList<int> pairsOfMuscle(int muscle);

    // The body regions whose pop-up pictures share one scale, so that the
    // two halves of a pop-up and the pop-ups of neighbouring parts compare.
    enum Region { LowerLeg, HipAndThigh, BackAndBelly, NeckAndShoulder, Arm, Regions };
    static Region regionOfPart(int part);
};
