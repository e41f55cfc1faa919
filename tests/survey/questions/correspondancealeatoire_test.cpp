// Each question of a study is shown under the element made for it, or
// shown plain and named in the opening's message, never under another
// question's element, whatever was done to the document and to its
// questionnaire since the one was made from the other.
//
// What is drawn: versions 21 and 23; 3 to 14 questions of every kind the
// classic file holds (closed with one answer or several, transition screens,
// numbers, texts followed by up to two "{LINK}" continuations, a
// continuation after a closed question or a number (standing apart), dates,
// times, computed questions, wide and memo texts, identifiers, program
// questions, key variables, sub-questionnaire calls); a data file beside the
// study when its document is made (questions kept whole) or not; then one
// road among: the document saved with its classic file after no edit, a
// classic question inserted, one deleted, one moved (cut and pasted before
// another); the questionnaire changed after its document (a question
// inserted, one deleted, two swapped).
//
// How it is judged, not by titles (what the mapping reads): each question
// carries a token of its own in its information text, which the element
// made for it keeps and the classic file written from the document gives
// back. An element shown for a question must hold the question's token (a
// folded continuation: the token of the text it continues); a question
// whose own element is still in the document must be found; a question the
// document shows that has no element any more must be named in the message,
// and only those.
//
// SAISIE_GRAINE and SAISIE_TOURS set the first seed and the number of
// studies (study i uses seed + i; a failure prints the line replaying it).
#include "support/tirage.h"

#include "platform/scripteddialogs.h"
#include "platform/tobject.h"
#include "questionnaire/tstxtransition.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultardate.h"
#include "questionnaire/tvultarguid.h"
#include "questionnaire/tvultarheure.h"
#include "questionnaire/tvultarmemotext.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarprog.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultarssquest.h"
#include "questionnaire/tvultartexte.h"
#include "questionnaire/tvultarvarclef.h"
#include "questionnaire/tvultarwidetext.h"
#include "respondents/tvultarsaisie.h"
#include "survey/document/registersurveydocument.h"
#include "survey/document/tldvnode.h"
#include "survey/model/classificationobjetsdv.h"
#include "survey/model/registersurveymodel.h"
#include "survey/model/tdvreponse.h"
#include "survey/model/tobjetdv.h"
#include "survey/model/tobjinfostructuredv.h"
#include "survey/questions/registrequestionsdv.h"
#include "survey/questions/tdvcapturemobile.h"
#include "survey/questions/tdvquali.h"
#include "survey/questions/tdvquanti.h"
#include "survey/questions/tdvsavepage.h"
#include "survey/questions/tdvtransition.h"

#include <gtest/gtest.h>
#include <iostream>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <random>

namespace {

enum class Genre {
    Ferme,
    Plusieurs,
    Ecran,
    Nombre,
    Texte,
    Lien,
    Date,
    Heure,
    Calcul,
    Large,
    Memo,
    Identifiant,
    Programme,
    Clef,
    SousQuestionnaire
};

// One question of the drawn study: its kind, its title and its token.
struct Spec
{
    Genre genre = Genre::Ferme;
    QString titre;
    QString jeton;
};

class Tirage
{
public:
    explicit Tirage(quint32 graine) : FAlea(graine) {}
    int Entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(FAlea); }
    bool Pile(int pourcent = 50) { return Entre(1, 100) <= pourcent; }

private:
    std::mt19937 FAlea;
};

QString Nom(Genre g)
{
    static const char* noms[] = {"fermée", "plusieurs",   "écran",     "nombre", "texte",
                                 "lien",   "date",        "heure",     "calcul", "large",
                                 "mémo",   "identifiant", "programme", "clef",   "sous-questionnaire"};
    return QString::fromUtf8(noms[int(g)]);
}

std::unique_ptr<TVultarQuestion> Fabrique(const Spec& s)
{
    std::unique_ptr<TVultarQuestion> q;
    switch (s.genre) {
    case Genre::Ferme:
    case Genre::Plusieurs:
    case Genre::Ecran: {
        auto f = New<TvultarQuali>();
        if (s.genre == Genre::Ecran) {
            f->NbrRep = 0;
            f->Enrichie = f->rotation = f->classement = f->Ordonne = true;
            // A screen keeps no information text: its text file carries
            // the token.
            auto ecran = std::make_unique<TStxTransition>();
            ecran->FichierText = s.jeton + QStringLiteral(".txt");
            f->AjouteStx(0, std::move(ecran));
        } else {
            for (const char* l : {"Oui", "Non", "Peut-être"})
                f->FReponses.Add(QString::fromUtf8(l));
            f->NbrRep = s.genre == Genre::Ferme ? 1 : 2;
        }
        q = std::move(f);
        break;
    }
    case Genre::Nombre: {
        auto n = New<TvultarQuanti>();
        n->Min = 0;
        n->max = 999;
        n->NbrCar = 3;
        n->MajFormat();
        q = std::move(n);
        break;
    }
    case Genre::Texte:
    case Genre::Lien: {
        auto t = New<TvultarTexte>();
        t->NbrRep = 1;
        t->Champ = 12;
        q = std::move(t);
        break;
    }
    case Genre::Date:
        q = New<TvultarDate>();
        break;
    case Genre::Heure:
        q = New<TvultarHeure>();
        break;
    case Genre::Calcul: {
        auto c = New<TvultarCalcul>();
        c->SetFormule(QStringLiteral("1+1"));
        q = std::move(c);
        break;
    }
    case Genre::Large: {
        auto w = New<TVultarWideText>();
        w->NbrRep = 1;
        w->Champ = 10;
        q = std::move(w);
        break;
    }
    case Genre::Memo: {
        auto m = New<TVultarMemoText>();
        m->NbrRep = 1;
        q = std::move(m);
        break;
    }
    case Genre::Identifiant:
        q = New<TVultarGUID>();
        break;
    case Genre::Programme:
        q = New<TvultarProg>();
        break;
    case Genre::Clef:
        q = New<TvultarVarClef>();
        break;
    case Genre::SousQuestionnaire: {
        auto ss = New<TvultarSsQuest>();
        ss->SetNom(QStringLiteral("SOUS.P"));
        ss->SetRepetition(2);
        q = std::move(ss);
        break;
    }
    }
    q->FTitre.Add(s.titre);
    q->SetInfSt(s.jeton);
    return q;
}

// The drawn questions; a text may be followed by continuations, and a
// continuation may stand after a closed question or a number.
std::vector<Spec> Questions(Tirage& t, int& compteur)
{
    std::vector<Spec> l;
    const auto ajoute = [&](Genre g) {
        ++compteur;
        l.push_back(
            {g,
             g == Genre::Lien ? QStringLiteral("{LINK}") : QStringLiteral("Q%1 %2").arg(compteur).arg(Nom(g)),
             QStringLiteral("jeton %1").arg(compteur)});
    };
    for (int n = t.Entre(3, 14); n > 0; --n) {
        const Genre g = Genre(t.Entre(0, int(Genre::SousQuestionnaire)));
        if (g == Genre::Lien) {
            ajoute(t.Pile() ? Genre::Ferme : Genre::Nombre);
            ajoute(Genre::Lien);
            continue;
        }
        ajoute(g);
        if (g == Genre::Texte)
            for (int k = t.Entre(0, 2); k > 0; --k)
                ajoute(Genre::Lien);
    }
    return l;
}

void EcritQuestionnaire(const QString& nom, const std::vector<Spec>& specs, int version)
{
    TvultarParam p;
    p.SetVersion(quint8(version));
    p.SetNom(nom);
    p.SetGereStx(true);
    for (const Spec& s : specs)
        p.AjouteVraiChamps(Fabrique(s));
    p.sauvegarde(quint8(version));
}

// The kinds the document shows (an element of their own, or folded for a
// continuation); the others have none unless kept whole.
bool Montree(Genre g)
{
    return g != Genre::Identifiant && g != Genre::Programme;
}

// The token an element keeps: its information text, or a screen's text file.
QString Jeton(TLDVNode& doc, TObjetDV* e)
{
    if (!e->InformationQuestion().isEmpty())
        return e->InformationQuestion();
    if (const auto* ecran = dynamic_cast<const TDVTransition*>(doc.ElementMontre(e)))
        return QFileInfo(ecran->FichierText()).completeBaseName();
    return QString();
}

// The faults of the mapping of `prm` by `doc`, one line each.
QStringList Fautes(TLDVNode& doc, TvultarParam& prm, const std::vector<Spec>& specs)
{
    QStringList fautes;
    // The tokens of the question elements of the document's own level.
    QHash<QString, const TObjetDV*> elements;
    for (int i = 0; i < doc.Count() - 1; ++i) {
        TObjetDV* e = doc.GetObjetDV(i);
        if (IsObjetQuestion(e) && e->GetObjInfoStructure()->SousQuestionnaire() == nullptr &&
            !Jeton(doc, e).isEmpty())
            elements.insert(Jeton(doc, e), e);
    }
    const QList<qint32> nommees = doc.QuestionsSansMiseEnForme(prm);
    if (prm.NbQuestionsFichier() != qint32(specs.size()))
        return {QStringLiteral("%1 questions lues pour %2").arg(prm.NbQuestionsFichier()).arg(specs.size())};
    QString jetonTexte; // the token of the text a continuation continues
    for (qint32 n = 1; n <= qint32(specs.size()); ++n) {
        const Spec& s = specs[size_t(n - 1)];
        const QString quoi = QStringLiteral("Q%1 (%2, %3)").arg(n).arg(Nom(s.genre), s.jeton);
        const qint32 no = doc.NoElementDeQuestion(prm, n);
        const int index = no > 0 ? doc.IndexOfNoVulQuestion(no, nullptr) : -1;
        TObjetDV* e = index >= 0 ? doc.GetObjetDV(index) : nullptr;
        const bool propre = elements.contains(s.jeton);
        if (no > 0 && !e && s.genre != Genre::SousQuestionnaire) {
            fautes << quoi + QStringLiteral(" : numéro %1 sans élément").arg(no);
        } else if (e) {
            const QString jeton = Jeton(doc, e);
            const bool plie = s.genre == Genre::Lien && !propre && jeton == jetonTexte;
            if (jeton != s.jeton && !plie)
                fautes << quoi + QStringLiteral(" : montrée sous l'élément de « %1 »").arg(jeton);
            if (!plie && doc.QuestionDeNoElement(prm, no) != n)
                fautes << quoi + QStringLiteral(" : l'élément %1 renvoie à Q%2")
                                     .arg(no)
                                     .arg(doc.QuestionDeNoElement(prm, no));
        } else if (propre) {
            fautes << quoi + QStringLiteral(" : son élément est dans le document et n'est pas trouvé");
        }
        const bool nommee = nommees.contains(n);
        const bool sansElement = no <= 0 && Montree(s.genre) && !elements.isEmpty();
        if (nommee != sansElement)
            fautes << quoi + (nommee ? QStringLiteral(" : nommée dans le message à tort")
                                     : QStringLiteral(" : montrée sans élément et non nommée"));
        if (s.genre == Genre::Texte)
            jetonTexte = e ? Jeton(doc, e) : QString();
        else if (s.genre != Genre::Lien)
            jetonTexte.clear();
    }
    return fautes;
}

class CorrespondanceAleatoire : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterSurveyModelClasses();
        RegisterSurveyDocumentClasses();
        RegistreClassesQuestionsDV();
    }
    ScriptedMessageBoxes boites;
};

// Elements that write their classic question under another title than
// their label (cut to the file's length, a field name, fixed titles, the
// label's leading command hidden) or write several: a document saved with
// its classic file and opened again unchanged shows each question under the
// element that wrote it, and says nothing.
TEST_F(CorrespondanceAleatoire, UnDocumentEnregistreSansRetoucheMontreChaqueQuestionSousLElementQuiLAEcrite)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fge = dir.filePath(QStringLiteral("ETUDE.fge"));
    {
        TLDVNode doc;
        auto longue = CreateObjetDV<TDVQuali>(&doc);
        longue->LeTexte(QStringLiteral("Titre long ") + QString(700, u'x'));
        for (const char* r : {"Oui", "Non"}) {
            auto reponse = CreateObjetDV<TDVReponse>(&doc);
            reponse->LeTexte(QString::fromUtf8(r));
            longue->AddChild(std::move(reponse));
        }
        doc.AddObjetDV(std::move(longue));
        auto page = CreateObjetDV<TDVSavePage>(&doc);
        page->LeTexte(QStringLiteral("Enregistrer la page"));
        doc.AddObjetDV(std::move(page));
        auto gps = CreateObjetDV<TDVGPS>(&doc);
        gps->LeTexte(QStringLiteral("Position"));
        doc.AddObjetDV(std::move(gps));
        auto age = CreateObjetDV<TDVQuanti>(&doc);
        age->LeTexte(QStringLiteral("{MASQUE} Âge"));
        age->SetViewCommand(false);
        doc.AddObjetDV(std::move(age));
        doc.AddObjetDV(CreateObjetDV<TDVQuali>(&doc));
        doc.Maj();
        ASSERT_TRUE(doc.SaveToFile(fge, true, false, dir.path()));
    }
    TLDVNode doc;
    ASSERT_TRUE(doc.LoadFromFile(fge, true, true));
    TvultarParam prm;
    prm.SetNom(dir.filePath(QStringLiteral("ETUDE")));
    prm.SetGereStx(true);
    prm.SetFichierStx(true);
    prm.SetEstOuvert(true);
    // The classic file read as it is: the questions each element wrote.
    QStringList titres;
    for (qint32 k = 0; k < prm.NbQuestionsFichier(); ++k)
        titres << prm.QuestionFichier(k)->FTitre.Text().trimmed();
    ASSERT_EQ(titres.size(), 5) << titres.join(u'|').toStdString();
    EXPECT_EQ(titres[0].size(), 624);
    EXPECT_EQ(titres.mid(2, 3),
              (QStringList{QStringLiteral("Lat"), QStringLiteral("Long"), QStringLiteral("Âge")}));
    QStringList vus;
    for (qint32 n = 1; n <= prm.NbQuestionsAffichage(); ++n) {
        const int index = doc.IndexOfNoVulQuestion(doc.NoElementDeQuestion(prm, n), nullptr);
        vus << (index >= 0 ? doc.GetObjetDV(index)->ClassName() : QStringLiteral("-"));
    }
    EXPECT_EQ(vus,
              (QStringList{QStringLiteral("TDVQuali"), QStringLiteral("TDVSavePage"),
                           QStringLiteral("TDVGPS"), QStringLiteral("TDVGPS"), QStringLiteral("TDVQuanti")}));
    EXPECT_EQ(doc.QuestionsSansMiseEnForme(prm), QList<qint32>());
    EXPECT_TRUE(TLDVNode::TexteQuestionsSansMiseEnForme(doc.QuestionsSansMiseEnForme(prm)).isEmpty());
}

TEST_F(CorrespondanceAleatoire, ChaqueQuestionSousSonElementOuSansMiseEnFormeJamaisSousCeluiDUneAutre)
{
    const quint64 premiere = tirage::Graine(127);
    const int tours = tirage::Tours(120);
    tirage::Annonce(premiere, tours);
    int faits = 0, questions = 0, nommees = 0, refus = 0;
    for (int tour = 0; tour < tours; ++tour) {
        const quint64 graine = premiere + quint64(tour);
        Tirage t(tirage::Germe32(graine));
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString nom = dir.filePath(QStringLiteral("ETUDE"));
        const int version = t.Pile() ? 21 : 23;
        int compteur = 0;
        std::vector<Spec> specs = Questions(t, compteur);
        EcritQuestionnaire(nom, specs, version);
        const bool donnees = t.Pile(40);
        if (donnees) {
            TvultarParam p;
            TvultarSaisie s;
            p.SetNom(nom);
            p.SetEstOuvert(true);
            s.SetParam(&p);
            s.SetExtension(QStringLiteral("S001"));
            ASSERT_TRUE(s.Fabrique());
        }
        // As the main window makes it.
        auto doc = std::make_unique<TLDVNode>();
        doc->SetLoadAncienSousQuestionnaire(true);
        ASSERT_TRUE(doc->LoadVultar(nom + QStringLiteral(".P")));
        const int chemin = t.Entre(0, 6);
        static const char* chemins[] = {"enregistré sans retouche",
                                        "question insérée puis enregistré",
                                        "question supprimée puis enregistré",
                                        "question déplacée puis enregistré",
                                        "question insérée au questionnaire",
                                        "question supprimée du questionnaire",
                                        "deux questions échangées au questionnaire"};
        const std::string rejoue = tirage::Rejoue(graine) + " (" + chemins[chemin] +
                                   (donnees ? ", avec données" : "") + ", version " +
                                   std::to_string(version) + ")";
        SCOPED_TRACE(rejoue);
        const QString fge = nom + QStringLiteral(".fge");
        const auto numeroDe = [&](qint32 n) {
            TvultarParam p;
            p.SetNom(nom);
            p.SetEstOuvert(true);
            return doc->NoElementDeQuestion(p, n);
        };
        if (chemin <= 3) {
            // Edits of the document, then the designer's save with the
            // classic file; the study is opened again from both.
            const qint32 n = t.Entre(1, qint32(specs.size()));
            const qint32 no = numeroDe(n);
            if (chemin == 1 && no > 0) {
                Spec s{t.Pile() ? Genre::Nombre : Genre::Ferme, QStringLiteral("Q%1 insérée").arg(++compteur),
                       QStringLiteral("jeton %1").arg(compteur)};
                doc->InsertTVQ(no, Fabrique(s).release(), true);
            } else if (chemin == 2 && no > 0) {
                doc->DeleteQuestion(no);
            } else if (chemin == 3) {
                std::vector<int> places;
                for (int i = 0; i < doc->Count() - 1; ++i)
                    if (IsObjetQuestion(doc->GetObjetDV(i)) && !doc->GetObjetDV(i)->Parent())
                        places.push_back(i);
                if (places.size() >= 2) {
                    const int de = places[size_t(t.Entre(0, int(places.size()) - 1))];
                    const int vers = places[size_t(t.Entre(0, int(places.size()) - 1))];
                    if (de != vers) {
                        TObjetDV* devant = doc->GetObjetDV(vers);
                        doc->CutNode(de);
                        doc->PasteNode(doc->IndexOfDVObjet(devant));
                    }
                }
            }
            if (!doc->SaveToFile(fge, true, false, dir.path())) {
                // Refused (the data file's record would change): nothing to
                // open again.
                ++refus;
                continue;
            }
            doc = std::make_unique<TLDVNode>();
            doc->SetLoadAncienSousQuestionnaire(true);
            ASSERT_TRUE(doc->LoadFromFile(fge, true, true));
            // The questions as the classic file now holds them, each known
            // by its token.
            TvultarParam relu;
            relu.SetNom(nom);
            relu.SetGereStx(true);
            relu.SetFichierStx(true);
            relu.SetEstOuvert(true);
            std::vector<Spec> ecrites;
            for (qint32 k = 0; k < relu.NbQuestionsFichier(); ++k) {
                const TVultarQuestion* q = relu.QuestionFichier(k);
                Spec s;
                s.jeton = const_cast<TVultarQuestion*>(q)->GetInfSt();
                if (const TStxTransition* ecran = q->VoirTransition(); ecran && s.jeton.isEmpty())
                    s.jeton = QFileInfo(ecran->FichierText).completeBaseName();
                s.titre = q->FTitre.Text().trimmed();
                const auto genre = std::find_if(specs.begin(), specs.end(),
                                                [&](const Spec& x) { return x.jeton == s.jeton; });
                s.genre = genre != specs.end()                   ? genre->genre
                          : dynamic_cast<const TvultarQuali*>(q) ? Genre::Ferme
                                                                 : Genre::Nombre;
                ecrites.push_back(s);
            }
            specs = ecrites;
        } else {
            // The questionnaire changed behind its document.
            const size_t i = size_t(t.Entre(0, int(specs.size()) - 1));
            if (chemin == 4) {
                ++compteur;
                specs.insert(specs.begin() + qint64(i),
                             {Genre::Nombre, QStringLiteral("Q%1 insérée").arg(compteur),
                              QStringLiteral("jeton %1").arg(compteur)});
            } else if (chemin == 5 && specs.size() > 1) {
                specs.erase(specs.begin() + qint64(i));
            } else if (chemin == 6) {
                const size_t j = size_t(t.Entre(0, int(specs.size()) - 1));
                std::swap(specs[i], specs[j]);
            }
            EcritQuestionnaire(nom, specs, version);
        }
        TvultarParam prm;
        prm.SetNom(nom);
        prm.SetGereStx(true);
        prm.SetFichierStx(true);
        prm.SetEstOuvert(true);
        const QStringList fautes = Fautes(*doc, prm, specs);
        EXPECT_TRUE(fautes.isEmpty()) << fautes.join(u'\n').toStdString();
        ++faits;
        questions += int(specs.size());
        nommees += int(doc->QuestionsSansMiseEnForme(prm).size());
        if (HasFailure()) {
            std::cout << "Pour rejouer : " << rejoue << std::endl;
            break;
        }
    }
    std::cout << faits << " études, " << questions << " questions, " << nommees
              << " présentées sans mise en forme, " << refus << " enregistrements refusés" << std::endl;
    EXPECT_GT(faits, tours / 2);
}

} // namespace
