// Whether an answer's text is empty, asked without making the text: every
// kind must agree with the text it makes, whatever answer its cell holds and
// however its definition presents it.
#include <gtest/gtest.h>

#include "platform/exception.h"
#include "questionnaire/questionfactory.h"
#include "questionnaire/suitetexte.h"
#include "questionnaire/textereponse.h"
#include "questionnaire/tgrosarray.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultarheure.h"
#include "questionnaire/tvultarinconnu.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarqualific.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultartexte.h"

#include <functional>
#include <random>
#include <typeinfo>

namespace {

std::vector<std::function<std::unique_ptr<TVultarQuestion>()>> ToutesSortes()
{
    std::vector<std::function<std::unique_ptr<TVultarQuestion>()>> v;
    for (int code = 0; code < 256; ++code)
        if (CreateQuestion(quint8(code)))
            v.push_back([code] { return CreateQuestion(quint8(code)); });
    v.push_back([] { return std::unique_ptr<TVultarQuestion>(New<TvultarQualiFic>()); });
    v.push_back([] { return std::unique_ptr<TVultarQuestion>(New<TVultarInconnu>()); });
    return v;
}

// Every kind, each drawn 1,500 times: its definition's presentation, then
// its answer as a stored cell of random bytes, maybe typed or changed over.
void ParcourtTirages(const std::function<void(TVultarQuestion&)>& verifie)
{
    // A format of blanks alone, conversions, literal text, "%%" and a lone "%".
    const QString formats[] = {QString(),
                               QStringLiteral("   "),
                               QStringLiteral("%8.2f"),
                               QStringLiteral("%5.0f"),
                               QStringLiteral(" %-3.1F "),
                               QStringLiteral("n° %f"),
                               QStringLiteral("%%"),
                               QStringLiteral("% "),
                               QStringLiteral("%.0f %%")};
    const QString formules[] = {QString(),
                                QStringLiteral("1+1"),
                                QStringLiteral("H(Q1)"),
                                QStringLiteral("@HEURE"),
                                QStringLiteral("@DATE"),
                                QStringLiteral("D(Q1;Q2)")};
    const QString libelles[] = {QString(), QStringLiteral("Oui"), QStringLiteral(" "),
                                QStringLiteral("Très souvent")};
    const QString saisies[] = {QString(),
                               QStringLiteral(" "),
                               QStringLiteral("2"),
                               QStringLiteral("abc"),
                               QStringLiteral("12:30"),
                               QStringLiteral("31/12/2020"),
                               QStringLiteral("1;3"),
                               QStringLiteral("-4,5")};
    const quint8 statuts[] = {0, 1, 2, 7, 100, 253, 254, 255};
    std::mt19937 alea(174);
    auto tire = [&](int n) { return int(alea() % unsigned(n)); };
    const auto sortes = ToutesSortes();
    ASSERT_GE(sortes.size(), 17u);
    int vides = 0, pleins = 0;
    for (size_t s = 0; s < sortes.size(); ++s) {
        for (int tirage = 0; tirage < 1500; ++tirage) {
            std::unique_ptr<TVultarQuestion> q = sortes[s]();
            q->regroupe = tire(14) - 1;
            q->Leformat = formats[tire(std::size(formats))];
            if (auto* t = dynamic_cast<TvultarTexte*>(q.get())) {
                t->Champ = tire(4) == 0 ? 0 : tire(300);
                t->NbrRep = 1;
            }
            if (auto* c = dynamic_cast<TvultarQuali*>(q.get()))
                c->NbrRep = quint8(1 + tire(3));
            for (int k = tire(7); k > 0; --k)
                q->FReponses.Add(libelles[tire(std::size(libelles))]);
            if (auto* h = dynamic_cast<TvultarHeure*>(q.get()))
                h->Format = quint8(tire(7));
            if (auto* c = dynamic_cast<TvultarCalcul*>(q.get()))
                c->SetFormule(formules[tire(std::size(formules))]);
            // The answer as a stored cell of random bytes, whose first byte
            // is most often a status the record uses.
            TGrosArray cellule;
            std::vector<char> octets(1024);
            for (char& o : octets)
                o = char(alea());
            octets[0] = char(statuts[tire(std::size(statuts))]);
            for (int k = 1; k < 4; ++k)
                if (tire(2) == 0)
                    octets[size_t(k)] = char(tire(6));
            cellule.Write(1, octets.data(), qint64(octets.size()));
            try {
                qint64 pos = 1;
                q->Recup(pos, cellule, 20);
            } catch (const Exception&) {
                continue;
            }
            // Or typed, then the status or the width changed over it, as a
            // correction or an edited definition leaves an answer.
            if (tire(4) == 0)
                q->SetString(saisies[tire(std::size(saisies))]);
            if (tire(4) == 0)
                q->SetTypeRep(statuts[tire(std::size(statuts))]);
            if (auto* t = dynamic_cast<TvultarTexte*>(q.get()); t != nullptr && tire(4) == 0)
                t->Champ = tire(3) - 1;
            SCOPED_TRACE(testing::Message()
                         << "kind " << s << " (" << q->ClassName().toStdString() << "), draw " << tirage);
            verifie(*q);
        }
    }
}

} // namespace

TEST(TexteVide, AgreesWithTheTextForEveryKindWhateverItsCellAndPresentation)
{
    int vides = 0, pleins = 0;
    ParcourtTirages([&](TVultarQuestion& q) {
        const bool vide = q.TexteVide();
        const QString texte = q.GetAsString();
        EXPECT_EQ(vide, texte.isEmpty()) << "text \"" << texte.toStdString() << "\"";
        (vide ? vides : pleins)++;
    });
    // Both sides were drawn, not a space where every answer is empty.
    EXPECT_GT(vides, 1000);
    EXPECT_GT(pleins, 1000);
}

// An answer's text given in pieces (a number written in place) joins into
// the text itself, whatever the kind, its cell and its presentation.
TEST(TexteEnMorceaux, JoinsIntoTheTextForEveryKindWhateverItsCellAndPresentation)
{
    struct Morceaux final : TSuiteTexte
    {
        QString texte;
        void Ajoute(QStringView morceau) override { texte += morceau; }
    };
    int nombres = 0;
    ParcourtTirages([&](TVultarQuestion& q) {
        Morceaux morceaux;
        TexteReponseEnMorceaux(q, morceaux);
        const QString texte = q.GetAsString();
        EXPECT_EQ(morceaux.texte.toStdString(), texte.toStdString());
        if (typeid(q) == typeid(TvultarQuanti) && !texte.isEmpty())
            ++nombres;
    });
    // Numbers were drawn answered, the road written in place.
    EXPECT_GT(nombres, 300);
}
