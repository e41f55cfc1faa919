// The labels an entry screen shows for a closed question from the labels
// the document's question gives beside the questionnaire's own: what the
// document wrote apart from the questionnaire's labels reads back as the
// questionnaire holds it; the document's own texts stay its own.
#include "survey/model/libellesreponsesvultar.h"

#include <gtest/gtest.h>

TEST(LibellesAffiches, LeDocumentRelitLesLibellesQuIlAEcritsAPart)
{
    struct Cas
    {
        const char* nom;
        QStringList propres, document, affiches;
    };
    const Cas cas[] = {
        {"un libellé deux fois", {"OUI", "NON", "OUI"}, {"OUI", "NON", "R3 OUI"}, {"OUI", "NON", "OUI"}},
        {"deux libellés qui ne diffèrent que par la casse",
         {"oui", "Oui", "Non"},
         {"oui", "R2 Oui", "Non"},
         {"oui", "Oui", "Non"}},
        // A questionnaire's own label that looks like a written-apart one
        // stays as it is held.
        {"un libellé propre en R",
         {"Oui", "Non", "R3 Oui"},
         {"Oui", "Non", "R3 Oui"},
         {"Oui", "Non", "R3 Oui"}},
        // The document's text of its own (another language): its own.
        {"une autre langue", {"OUI", "NON", "OUI"}, {"YES", "NO", "R3 YES"}, {"YES", "NO", "R3 YES"}},
        // Labels the document does not give: the questionnaire's.
        {"un document plus court", {"A", "B", "A", "C"}, {"A", "B"}, {"A", "B", "A", "C"}},
        {"rien", {}, {}, {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(LibellesAffichesVultar(c.propres, c.document), c.affiches);
        // The document's labels are those it writes for the questionnaire's.
        const bool autreLangue = QString::fromUtf8(c.nom) == QStringLiteral("une autre langue");
        if (!autreLangue && c.propres.size() == c.document.size()) {
            EXPECT_EQ(LibellesReponsesVultar(c.propres), c.document);
        }
    }
}
