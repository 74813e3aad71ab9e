/*
 * Holds the fixed tables of muscles and electrode pairs and derives names, pair lists and body
 * regions from them. A muscle number packs two choices: half of it is the part, and its lowest bit
 * picks the first or second muscle of that part. A part in turn packs the muscle group in its half
 * and the side in its lowest bit, odd being right. The names and regions are indexed by these
 * numbers, so the row order of one table must not change on its own.
 */
#include "suitlayout.h"

#include <algorithm>

namespace {

// The row is part / 2 and the column is muscle % 2. The words become element ids as they stand,
// and display names once the underscores turn into spaces.
const char *const kBaseNames[9][2] = {
    {"triceps_surae", "tibialis_anterior"},  {"biceps_femoris", "rectus_femoris"},
    {"gluteus_medius", "adductor_longus"},   {"erector_spinae", "rectus_abdominis"},
    {"triceps_brachii", "biceps_brachii"},   {"extensor_carpi_ulnaris", "palmaris_longus"},
    {"trapezius", "sternocleidomastoid"},    {"latissimus_dorsi", "anterior_deltoid"},
    {"gluteus_maximus", "vastus_lateralis"},
};

} // namespace

const QList<PairInfo> &SuitLayout::pairs()
{
    // Ids run from 0 to 39 in row order. Pair 0 has part 11 and first 0, so muscleOf() gives 2 *
    // 11 + 1 = 23, the right palmaris longus.
    static const QList<PairInfo> table = {
        {0, 11, "RT9", "RT16", 0, "m.palmaris longus", -1, 0},
        {1, 9, "RT3", "RT2", 0, "m.biceps brachii dextra", -1, 0},
        {2, 15, "RT1", "RT6", 0, "anterior part m.deltoideus dextra", -1, 0},
        {3, 13, "RT6", "RT8", 0, "m.sternocleidomastoideus dextra", 608, 257},
        {4, 7, "RT7", "RB5", 0, "dextra part m.rectus abdominis", 608, 232},
        {5, 11, "RT14", "RT15", 1, "m.extensor carpi ulnaris", -1, 0},
        {6, 9, "RT4", "RT13", 1, "m.triceps brachii dextra", -1, 0},
        {7, 13, "RT13", "RT8", 1, "m.trapezius dextra", -1, 0},
        {8, 13, "RT8", "RT10", 1, "m.trapezius dextra", 34, 257},
        {9, 15, "RT1", "RT10", 1, "m.latissimus dorsi", 79, 79},
        {10, 7, "RT10", "RT11", 1, "m.erector spine dextra", 34, 102},
        {11, 7, "RT11", "RB8", 1, "m.erector spine dextra", 34, 282},
        {12, 10, "LT1", "LT8", 0, "m.palmaris longus", 608, 232},
        {13, 8, "LT14", "LT15", 0, "m.biceps brachii sinistra", -1, 0},
        {14, 14, "LT16", "LT11", 0, "anterior part m.deltoideus sinistra", -1, 0},
        {15, 12, "LT11", "LT9", 0, "m.sternocleidomastoideus sinistra", -1, 0},
        {16, 6, "LT10", "LB12", 0, "sinistra part m.rectus abdominis", -1, 0},
        {17, 10, "LT3", "LT2", 1, "m.extensor carpi ulnaris", 34, 226},
        {18, 8, "LT4", "LT13", 1, "m.triceps brachii sinistra", -1, 0},
        {19, 14, "LT7", "LT16", 1, "m.latissimus dorsi", 113, 68},
        {20, 12, "LT7", "LT9", 1, "m.trapezius sinistra", -1, 0},
        {21, 6, "LT7", "LT6", 1, "m.erector spine sinistra", -1, 0},
        {22, 6, "LT6", "LB9", 1, "m.erector spine sinistra", -1, 0},
        {23, 12, "LT4", "LT9", 1, "m.trapezius sinistra", -1, 0},
        {24, 3, "RB6", "RB16", 0, "m.quadriceps femoris, m.rectus femoris dextra", -1, 0},
        {25, 17, "RB2", "RB11", 0, "m.vastus lateralis dextra", 608, 339},
        {26, 5, "RB12", "RB11", 0, "m.adductor longus femorale dextra", 608, 288},
        {27, 1, "RB9", "RB10", 0, "m.tibialis anterior", -1, 0},
        {28, 17, "RB8", "RB3", 1, "m.gluteus maximus dextra", -1, 0},
        {29, 5, "RB7", "RB1", 1, "m.gluteus medius dextra", -1, 0},
        {30, 3, "RB1", "RB13", 1, "caput longum m.biceps femori", 34, 198},
        {31, 1, "RB14", "RB15", 1, "m.triceps surae dextra", -1, 0},
        {32, 2, "LB11", "LB1", 0, "m.quadriceps femoris, m.rectus femoris sinistra", -1, 0},
        {33, 4, "LB5", "LB6", 0, "m.adductor longus femorale sinistra", -1, 0},
        {34, 16, "LB6", "LB15", 0, "m.vastus lateralis sinistra", -1, 0},
        {35, 0, "LB7", "LB8", 0, "m.tibialis anterior", -1, 0},
        {36, 16, "LB9", "LB14", 1, "m.gluteus maximus sinistra", -1, 0},
        {37, 4, "LB10", "LB16", 1, "m.gluteus medius sinistra", -1, 0},
        {38, 2, "LB16", "LB4", 1, "caput longum m.biceps femori", -1, 0},
        {39, 0, "LB3", "LB2", 1, "m.triceps surae sinistra", -1, 0},
    };
    return table;
}

QString SuitLayout::elementId(int muscle)
{
    // Muscle 23 gives part 11 and group 5; 23 % 2 picks palmaris_longus and the odd part adds _R.
    // The number must lie in 0..35 to stay within the nine rows.
    const int part = muscle / 2;
    const int group = part / 2;
    return QString::fromLatin1(kBaseNames[group][muscle % 2])
           + (part % 2 ? QStringLiteral("_R") : QStringLiteral("_L"));
}

QString SuitLayout::muscleName(int muscle)
{
    const int part = muscle / 2;
    QString name =
        QString::fromLatin1(kBaseNames[part / 2][muscle % 2]).replace(QLatin1Char('_'), QLatin1Char(' '));
    return name + (part % 2 ? QStringLiteral(" (right)") : QStringLiteral(" (left)"));
}

QList<int> SuitLayout::pairsOfMuscle(int muscle)
{
    // From the top of the muscle down: on the left trapezius pair 23 is the
    // upper one and pair 20 the lower one, as on the right 7 and 8.
    if (muscle == 24)
        return {23, 20};
    // Table order serves the other muscles: 26 yields 7 and 8. A number outside 0..35 yields an
    // empty list.
    QList<int> out;
    for (const PairInfo &p : pairs()) {
        if (muscleOf(p) == muscle)
            out.append(p.id);
    }
    return out;
}

SuitLayout::Region SuitLayout::regionOfPart(int part)
{
    // By muscle group (part / 2), in the order of the element names above.
    static const Region regions[9] = {LowerLeg, HipAndThigh,     HipAndThigh,  BackAndBelly, Arm,
                                      Arm,      NeckAndShoulder, BackAndBelly, HipAndThigh};
    // The clamp keeps the index in 0..8: part 13 gives index 6, NeckAndShoulder, while a part
    // above 17 is treated as 17.
    return regions[std::clamp(part, 0, 17) / 2];
}
