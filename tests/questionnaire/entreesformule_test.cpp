// What a formula reads, as written: every question of a range, in the
// numbering of the function that names it (screens for «Vn», «Sn» and the
// text functions' lists, display positions for CNUM, REPONDU, NBCAR, VIDE,
// QUANTIEME and «@DATE(Vn)»), and whether it reads the clock or chance.
#include "questionnaire/entreesformule.h"

#include <gtest/gtest.h>

namespace {

using Plages = std::vector<TPlageFormule>;

std::string Texte(const Plages& v)
{
    std::string s;
    for (const TPlageFormule& p : v)
        s += (s.empty() ? "" : " ") + std::to_string(p.De) + (p.A != p.De ? "-" + std::to_string(p.A) : "");
    return s;
}

} // namespace

TEST(EntreesFormule, EachFormulaReadsWhatItNames)
{
    struct Cas
    {
        const char* formule;
        const char* ecrans;
        const char* positions = "";
        bool horloge = false;
    };
    const Cas cas[] = {
        {"V1+V2", "1-2"},
        {"s 2 + 1", "2"},
        {"v8-1", "8"},
        {"V 12*2", "12"},
        // A range is read whole, in either order, past its ends too.
        {"MIN(V4:V9)", "4-9"},
        {"SOMME(S1:S3)+V20", "1-3 20"},
        {"MAX(V9:V4)", "4-9"},
        {"MOYENNE(V1;V3:V5)", "1 3-5"},
        {"INFERIEUR(V2*2;V7)", "2 7"},
        // The text functions' lists: numbers alone name screens, and so
        // does a quoted list of RNB; a code or an order flag names none.
        {"RNB(RQ;1:5)", "1-5"},
        {"RNB(RQ;\"V3:V4\")", "3-4"},
        {"RNB(V6;V1,V2)", "1-2 6"},
        {"POSITION(V2;1:4;D;1)", "1-4"},
        {"RANK(4;3)", "4"},
        {"SCORERANK(V1;1)", "1"},
        {"YEAR(V2)", "2"},
        // Display positions, the number after the question a code.
        {"REPONDU(V3,2)", "", "3"},
        {"CNUM(V3)+1", "", "3"},
        {"NBCAR(S2)", "", "2"},
        {"VIDE(V5)", "", "5"},
        {"QUANTIEME(V4)", "", "4"},
        {"@DATE(S2)", "", "2"},
        // Nothing the answers hold.
        {"SCOREMAX(V1;S2)", ""},
        {"ABS(V7)", "7"},
        {"SI(V1=1;3;V4)", "1 4"},
        {"VALINT(\"V3\")", ""},
        {"V0+V99999999999", ""},
        {"@SON(V1.WAV)", ""},
        {"H(V2*3)", "2"},
        {"D(V2)", "2"},
        // Chance and time: computed again, the value is another.
        {"@HEURE", "", "", true},
        {"@DATE", "", "", true},
        {"A-V1", "1", "", true},
        {"ALEA(5)+V2", "2", "", true},
        {"YEAR()", "", "", true},
        {"SECONDES*2", "", "", true},
        {"NOW()", "", "", true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.formule);
        const TEntreesFormule e = EntreesFormule(QString::fromUtf8(c.formule));
        EXPECT_EQ(Texte(e.Ecrans), c.ecrans);
        EXPECT_EQ(Texte(e.Positions), c.positions);
        EXPECT_EQ(e.Horloge, c.horloge);
    }
}
