// Another station stores a respondent between a correction's read and its
// store. What the file holds at the store is what the correction writes
// over: the other station's changes stay, and where both changed one
// question the operator is asked before anything is written, the answer
// chosen being what is stored.
//
// Studies drawn from a seed (etudetactilealeatoire.h: every question kind,
// answer paths and conditional lines, both record layouts); the respondent's
// answers drawn, the empty answer of every kind included; the question the
// other station changes and the one the correction changes drawn among those
// the respondent's route passes that route nothing (a routing change is a
// fixed case below), computed questions excepted, which follow what they
// read; the new answers drawn alike. Each record is judged by the record
// layout alone against the cells the final answers call for. SAISIE_GRAINE
// and SAISIE_TOURS set the first seed and the count.
#include "entry/options/rejoueroute.h"
#include "entry/options/tindividucorrige.h"
#include "entry/touch/etudetactilealeatoire.h"
#include "platform/exception.h"
#include "platform/messagebox.h"

#include <gtest/gtest.h>
#include <iostream>
#include <QTemporaryDir>

using namespace etudetactilealeatoire;

namespace {

quint32 EnvAutrePoste(const char* nom, quint32 defaut)
{
    bool ok = false;
    const quint32 v = qEnvironmentVariable(nom).toUInt(&ok);
    return ok ? v : defaut;
}

// Gives question k of `p` answer `a` as the operator would.
void DonneReponse(TvultarParam& p, const Etude& e, qint32 k, const Reponse& a)
{
    TVultarQuestion* q = p.GetQuestion(k);
    const Question& x = e.Q(k);
    if (a.Vide()) {
        q->SetNSP(true);
        return;
    }
    if (x.genre == Genre::Ferme || x.genre == Genre::Plusieurs) {
        QString s;
        for (qint32 c : a.codes)
            s += (x.genre == Genre::Plusieurs ? QStringLiteral("¤") : QString()) + Libelle(k, c);
        q->SetString(s);
        return;
    }
    QString texte = a.texte;
    ASSERT_TRUE(q->MetReponse(texte)) << k << " " << a.texte.toStdString();
}

// One opening of the study's data file: a station of its own.
struct Poste
{
    TvultarParam p;
    TvultarSaisie s;
    explicit Poste(const Etude& e)
    {
        Ouvre(p, e.nom);
        s.SetParam(&p);
        s.SetExtension(Code);
    }
    void Lit(qint32 n)
    {
        s.SetOuvert(false);
        s.SetReadOnly(true);
        s.SetOuvert(true);
        s.SetIndividu(0);
        s.SetIndividu(n);
        s.SetOuvert(false);
        s.SetReadOnly(false);
    }
};

// The answers a record stores: those of its route.
Reponses Stockees(const Etude& e, const Reponses& r)
{
    Reponses s;
    const QList<qint32> route = Route(e, r);
    for (qint32 k = 1; k <= e.n(); ++k)
        s.insert(k, route.contains(k) ? r.value(k) : Reponse{});
    return s;
}

QStringList EcartsFiche(const Etude& e, const QList<Cellule>& lu, const Reponses& r)
{
    QStringList ecarts;
    const QList<qint32> route = Route(e, r);
    for (qint32 k = 1; k <= e.n() && k <= lu.size(); ++k) {
        const QString ecart = Ecart(e.Q(k), lu[k - 1], Attendue(e, r, route, k));
        if (!ecart.isEmpty())
            ecarts << QStringLiteral("Q%1 : %2").arg(k).arg(ecart);
    }
    return ecarts;
}

// The questions no route turns on, that the route of `r` passes, with
// something to answer.
QList<qint32> Modifiables(const Etude& e, const Reponses& r)
{
    QList<qint32> sources;
    for (const Question& x : e.q)
        if (x.condSource)
            sources << x.condSource;
    QList<qint32> l;
    for (qint32 k : Route(e, r)) {
        const Question& x = e.Q(k);
        if (x.genre != Genre::Calcul && x.saut.isEmpty() && !sources.contains(k))
            l << k;
    }
    return l;
}

// Another answer to question k than `avant`, drawn as answers are.
Reponse AutreReponse(const Etude& e, Tirage& t, qint32 k, const Reponse& avant, const Reponse& aussi = {})
{
    for (int i = 0; i < 50; ++i) {
        const Reponse a = TireReponses(e, t).value(k);
        if (!(a == avant) && !(a == aussi))
            return a;
    }
    return Reponse{{}, QStringLiteral("23")};
}

} // namespace

TEST(AutrePoste, EachStationsChangeIsStoredAndTheOperatorChoosesWhereBothChangedOneQuestion)
{
    const quint32 premiere = EnvAutrePoste("SAISIE_GRAINE", 7100);
    const quint32 tours = EnvAutrePoste("SAISIE_TOURS", 60);
    // What the correction does when both changed one question: the
    // operator's answer, or none (the two changes differ elsewhere).
    enum class Cas { Ailleurs, Oui, Non, Annuler, MemeReponse };
    const Cas tousLesCas[] = {Cas::Ailleurs, Cas::Oui, Cas::Non, Cas::Annuler, Cas::MemeReponse};
    int essais = 0;
    for (quint32 graine = premiere; graine < premiere + tours; ++graine) {
        for (const Cas cas : tousLesCas) {
            QTemporaryDir dir;
            Etude e = Tire(graine);
            Ecrit(e, dir.path());
            Tirage t(graine * 7 + quint32(cas));
            const Reponses r1 = Stockees(e, TireReponses(e, t));
            const QList<qint32> modifiables = Modifiables(e, r1);
            if (modifiables.size() < 2)
                continue;
            ++essais;
            const qint32 a = modifiables.at(t.Entre(0, qint32(modifiables.size()) - 1));
            qint32 b = a;
            while (cas == Cas::Ailleurs && b == a)
                b = modifiables.at(t.Entre(0, qint32(modifiables.size()) - 1));
            const Reponse leur = AutreReponse(e, t, a, r1.value(a));
            const Reponse notre = cas == Cas::MemeReponse
                                      ? leur
                                      : AutreReponse(e, t, b, r1.value(b), b == a ? leur : Reponse{});
            const QString trace =
                QStringLiteral("%1; respondent %2; other station Q%3, correction Q%4, case %5")
                    .arg(e.Decrit())
                    .arg(graine)
                    .arg(a)
                    .arg(b)
                    .arg(int(cas));
            SCOPED_TRACE(trace.toStdString());

            {
                Poste premier(e);
                premier.s.SetReadOnly(false);
                premier.p.RAZTotal();
                for (qint32 k = 1; k <= e.n(); ++k)
                    if (e.Q(k).genre != Genre::Calcul)
                        DonneReponse(premier.p, e, k, r1.value(k));
                TermineRoute(premier.p);
                premier.s.AjouterIndividuCourant();
            }
            ASSERT_EQ(EcartsFiche(e, Decode(e, Code).value(0), r1).join(u'\n').toStdString(), "");

            // The correction reads the respondent.
            Poste correction(e);
            correction.Lit(1);
            TIndividuCorrige corrige;
            corrige.Commence(correction.p, 1);

            // Another station stores it with question a changed.
            {
                Poste autre(e);
                autre.Lit(1);
                DonneReponse(autre.p, e, a, leur);
                TermineRoute(autre.p);
                autre.s.ModifierIndividu(1);
            }
            Reponses r2 = r1;
            r2[a] = leur;
            ASSERT_EQ(EcartsFiche(e, Decode(e, Code).value(0), r2).join(u'\n').toStdString(), "");
            const QByteArray avant = [&] {
                QFile f(e.nom + QLatin1Char('.') + Code);
                return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
            }();

            // The correction changes question b and stores.
            DonneReponse(correction.p, e, b, notre);
            QStringList demandes;
            const qint32 choix = cas == Cas::Oui ? IDYES : cas == Cas::Non ? IDNO : IDCANCEL;
            bool refuse = false;
            try {
                corrige.Stocke(correction.p, correction.s, [&](const QString& texte, quint16) {
                    demandes << texte;
                    return choix;
                });
            } catch (const Exception& ex) {
                refuse = true;
                EXPECT_EQ(ex.Message(),
                          QStringLiteral("Les réponses de l'individu 1 n'ont pas été enregistrées."));
            }

            Reponses attendues = r2;
            const bool conflit = cas == Cas::Oui || cas == Cas::Non || cas == Cas::Annuler;
            ASSERT_EQ(demandes.size(), conflit ? 1 : 0);
            if (conflit) {
                // The question both changed, named by its number and title,
                // with this station's answer and the other's.
                const QString ligne = QStringLiteral("L'individu 1 a été modifié sur un autre poste depuis sa "
                                                     "lecture :\r\nQ%1 Question %1 ? : votre réponse ")
                                          .arg(a);
                EXPECT_TRUE(demandes[0].startsWith(ligne)) << demandes[0].toStdString();
                EXPECT_TRUE(demandes[0].contains(QStringLiteral(", celle de l'autre poste ")));
                EXPECT_TRUE(demandes[0].endsWith(QStringLiteral("Annuler : rien n'est enregistré.")));
                EXPECT_EQ(demandes[0].count(QStringLiteral("\r\nQ")), 1);
            }
            EXPECT_EQ(refuse, cas == Cas::Annuler);
            if (cas != Cas::Non && cas != Cas::Annuler)
                attendues[b] = notre;
            const QList<QList<Cellule>> fiches = Decode(e, Code);
            ASSERT_EQ(fiches.size(), 1);
            EXPECT_EQ(EcartsFiche(e, fiches.value(0), attendues).join(u'\n').toStdString(), "");
            if (cas == Cas::Annuler) {
                QFile f(e.nom + QLatin1Char('.') + Code);
                ASSERT_TRUE(f.open(QIODevice::ReadOnly));
                EXPECT_EQ(f.readAll(), avant);
            }
            if (::testing::Test::HasFailure()) {
                std::cout << "first failing case: " << trace.toStdString() << std::endl;
                return;
            }
        }
    }
    EXPECT_GT(essais, int(tours));
}
