// Each question of a study is shown under the element made for it, or
// shown plain and named in the opening's message, never under another
// question's element, whatever was done to the document and to its
// questionnaire since the one was made from the other.
//
// What is drawn: versions 21 and 23; 3 to 14 questions of every kind the
// classic file holds (closed with one answer or several, transition screens,
// numbers, texts followed by up to two "{LINK}" continuations, a chain of
// one to three continuations after a question that is no text (a closed
// question, a number, a date, a program question, an identifier, a key
// variable: the first stands apart, the others fold into it), dates,
// times, computed questions, wide and memo texts, identifiers, program
// questions, key variables, sub-questionnaire calls); titles held by
// several questions, of one kind or of several (closed questions with their
// own labels or the same, numbers with their own bounds or the same,
// computed questions naming the same questions or others); the labels of a
// closed question plain, or shaped so that its element writes them
// otherwise than the question holds them (a label held twice, labels
// differing only by case or by the case of an accented letter, labels past
// 254 characters, more than 250 labels: up to 255 in layout 21, 260 in
// layout 23); computed questions' formulas naming one of the first
// questions, so that a question inserted first in the document makes one
// twin's formula read, by position, like the other's; a
// data file beside the study when its document is made (questions kept
// whole) or not; then one road among: the document saved with its classic
// file, or alone (its classic file left as it was), after no edit, a
// classic question inserted (often before the first question), one
// deleted, one moved (cut and pasted before another); the questionnaire
// changed after its document (a question inserted, one deleted, two
// swapped). The conversion's own document is judged too, before any road,
// and the conversion told the questionnaire it reads must say the same.
//
// How it is judged, not by titles (what the mapping reads): each question
// carries a token of its own in its information text, which the element
// made for it keeps and the classic file written from the document gives
// back. An element shown for a question must hold the question's token (a
// folded continuation: the token of the question it continues), or be the
// element of a question that looks the same (kind, title, labels, bounds);
// a closed question's element must offer its labels (or labels its
// classic file, written from it in the questionnaire's layout, holds as the
// question does), a number's its bounds, a computed question's element
// another's only when its formula names questions that are, or look like,
// those the question's names (each known by its token), read by the
// document's numbering, as the conversion counts, or as it was written; a
// question whose own element is still in the document must be
// found; a question the document shows that has no element any more must
// be named in the message, and only those.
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
#include "survey/questions/tdvcalcul.h"
#include "survey/questions/tdvcapturemobile.h"
#include "survey/questions/tdvquali.h"
#include "survey/questions/tdvquanti.h"
#include "survey/questions/tdvsavepage.h"
#include "survey/questions/tdvtransition.h"

#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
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
    QStringList reponses;  // a closed question's labels, as its questionnaire holds them
    qint32 max = 999;      // a number's upper bound (its lower one is 0)
    QString formule{};     // a computed question's, naming questions by position
    QStringList nommees{}; // the tokens it named when its questionnaire was written

    // What tells it apart on screen, its token left out. A wide text and a
    // text are both one line typed in (the study's version decides which
    // the document writes): their width is no answer's label or bound. A
    // formula is told by the questions it names, which its own text does
    // not give (see `Nommees`).
    bool MemeAspect(const Spec& autre) const
    {
        const auto ligne = [](Genre g) { return g == Genre::Large ? Genre::Texte : g; };
        return ligne(genre) == ligne(autre.genre) && titre == autre.titre && reponses == autre.reponses &&
               max == autre.max;
    }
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
            for (const QString& l : s.reponses)
                f->FReponses.Add(l);
            f->NbrRep = s.genre == Genre::Ferme ? 1 : 2;
        }
        q = std::move(f);
        break;
    }
    case Genre::Nombre: {
        auto n = New<TvultarQuanti>();
        n->Min = 0;
        n->max = s.max;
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
        c->SetFormule(s.formule.isEmpty() ? QStringLiteral("1+1") : s.formule);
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

// The label lists closed questions draw from, as a questionnaire of that
// layout holds them (layout 21 keeps 255 characters of a label and at most
// 255 labels): plain ones, and shapes an element writes otherwise than the
// question holds them.
QList<QStringList> ListesReponses(int version)
{
    const QString longue = QString(254, u'a');
    QStringList nombreuses;
    for (int k = 1; k <= (version < 22 ? 253 : 260); ++k)
        nombreuses << QStringLiteral("Choix %1").arg(k);
    nombreuses[8] = QStringLiteral("choix 7"); // and one held twice, by case
    QList<QStringList> listes{
        {QStringLiteral("Oui"), QStringLiteral("Non"), QStringLiteral("Peut-être")},
        {QStringLiteral("Très satisfait"), QStringLiteral("Assez"), QStringLiteral("Pas du tout")},
        {QStringLiteral("Souvent"), QStringLiteral("Jamais")},
        {QStringLiteral("Oui"), QStringLiteral("Non"), QStringLiteral("Oui")},
        {QStringLiteral("oui"), QStringLiteral("Oui"), QStringLiteral("NON"), QStringLiteral("non")},
        {QStringLiteral("Été"), QStringLiteral("été"), QStringLiteral("Hiver")},
        // Told apart only past the 254th character.
        {longue + QStringLiteral("1 fin"), longue + QStringLiteral("2 fin"), QStringLiteral("Court")},
        {QString(300, u'b'), QStringLiteral("Autre")},
        nombreuses,
    };
    if (version < 22)
        for (QStringList& l : listes)
            for (QString& libelle : l)
                libelle = libelle.left(255);
    return listes;
}

// A question's title, its labels and bounds: a title of its own, or one of
// a few a study holds several times (each kind drawing from the same few).
void DonneAspect(Tirage& t, Spec& s, int compteur, int version)
{
    if (s.genre == Genre::Lien)
        s.titre = QStringLiteral("{LINK}");
    else if (t.Pile(35))
        s.titre = QStringLiteral("Satisfaction %1").arg(t.Entre(1, 2));
    else if (s.genre == Genre::Calcul && t.Pile())
        s.titre = QStringLiteral("Score");
    else
        s.titre = QStringLiteral("Q%1 %2").arg(compteur).arg(Nom(s.genre));
    if (s.genre == Genre::Ferme || s.genre == Genre::Plusieurs) {
        const QList<QStringList> listes = ListesReponses(version);
        // The plain lists more often than the others.
        s.reponses = listes[t.Pile(40) ? t.Entre(0, 2) : t.Entre(0, int(listes.size()) - 1)];
    }
    if (s.genre == Genre::Nombre)
        s.max = t.Pile() ? 99 : 999;
}

// The tokens of the questions a formula names by position ("V2"), each
// position read by `jetonDe` ("?" for none).
QStringList Nommees(const QString& formule, const std::function<QString(qint32)>& jetonDe)
{
    QStringList jetons;
    static const QRegularExpression reference(QStringLiteral("V(\\d+)"));
    for (auto it = reference.globalMatch(formule); it.hasNext();)
        jetons << jetonDe(it.next().captured(1).toInt());
    return jetons;
}

// What each computed question names, read in the questionnaire `l` is
// written as.
void NommeesALEcriture(std::vector<Spec>& l)
{
    for (Spec& s : l)
        s.nommees = Nommees(s.formule, [&](qint32 n) {
            return n >= 1 && n <= qint32(l.size()) ? l[size_t(n - 1)].jeton : QStringLiteral("?");
        });
}

// The drawn questions; a text may be followed by continuations, and a
// chain of continuations may stand after a question that is no text. A
// computed question names one of the first three questions.
std::vector<Spec> Questions(Tirage& t, int& compteur, int version)
{
    std::vector<Spec> l;
    const auto ajoute = [&](Genre g) {
        ++compteur;
        Spec s{g, QString(), QStringLiteral("jeton %1").arg(compteur), {}};
        DonneAspect(t, s, compteur, version);
        l.push_back(s);
    };
    for (int n = t.Entre(3, 14); n > 0; --n) {
        const Genre g = Genre(t.Entre(0, int(Genre::SousQuestionnaire)));
        if (g == Genre::Lien) {
            static const Genre avant[] = {Genre::Ferme,     Genre::Nombre,      Genre::Date,
                                          Genre::Programme, Genre::Identifiant, Genre::Clef};
            ajoute(avant[t.Entre(0, 5)]);
            for (int k = t.Entre(1, 3); k > 0; --k)
                ajoute(Genre::Lien);
            continue;
        }
        ajoute(g);
        if (g == Genre::Texte)
            for (int k = t.Entre(0, 2); k > 0; --k)
                ajoute(Genre::Lien);
    }
    for (Spec& s : l)
        if (s.genre == Genre::Calcul)
            s.formule = QStringLiteral("V%1*2").arg(t.Entre(1, qMin(3, int(l.size()))));
    // Often two computed questions titled alike, each naming the question
    // after the one the other names: by position, a question inserted
    // before both makes the first read like the second.
    if (t.Pile()) {
        const int a = t.Entre(1, 2);
        for (int k = 0; k < 2; ++k) {
            ++compteur;
            Spec s{Genre::Calcul,
                   QStringLiteral("Score"),
                   QStringLiteral("jeton %1").arg(compteur),
                   {},
                   999,
                   QStringLiteral("V%1*2").arg(a + k)};
            l.insert(l.begin() + t.Entre(qMin(3, int(l.size())), int(l.size())), s);
        }
    }
    NommeesALEcriture(l);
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

// The labels the classic file written from an element offering `offertes`
// holds, read back from layout `version`: at most 250, each cut to 254
// characters, one equal but for case to a label given before it written
// with "R", its position and a blank before it; layout 21 keeps 255
// characters of each (those drawn are one byte each in its code page).
QStringList LibellesEcrits(const QStringList& offertes, int version)
{
    QStringList ecrits, donnes;
    for (qsizetype i = 0; i < offertes.size() && i < 250; ++i) {
        const QString texte = offertes[i].left(254);
        const bool deja = std::any_of(donnes.begin(), donnes.end(), [&](const QString& d) {
            return d.toCaseFolded() == texte.toCaseFolded();
        });
        ecrits << (deja ? QStringLiteral("R%1 %2").arg(i + 1).arg(texte) : texte);
        if (!deja)
            donnes << texte;
    }
    if (version < 22)
        for (QString& l : ecrits)
            l = l.left(255);
    return ecrits;
}

// The faults of the mapping of `prm` by `doc`, one line each.
// `otees`: questions the questionnaire does not hold (taken out of it, or
// inserted in the document saved alone), whose elements may be shown for a
// question that looks the same.
QStringList Fautes(TLDVNode& doc, TvultarParam& prm, const std::vector<Spec>& specs,
                   const std::vector<Spec>& otees = {})
{
    const auto specDe = [&](const QString& jeton) -> const Spec* {
        for (const std::vector<Spec>* l : {&specs, &otees})
            for (const Spec& x : *l)
                if (x.jeton == jeton)
                    return &x;
        return nullptr;
    };
    QStringList fautes;
    // The tokens of the question elements of the document's own level.
    QHash<QString, const TObjetDV*> elements;
    const int version = prm.Version();
    for (int i = 0; i < doc.Count() - 1; ++i) {
        TObjetDV* e = doc.GetObjetDV(i);
        if (IsObjetQuestion(e) && e->GetObjInfoStructure()->SousQuestionnaire() == nullptr &&
            !Jeton(doc, e).isEmpty())
            elements.insert(Jeton(doc, e), e);
    }
    // The tokens as the conversion counts the questions.
    QStringList comptage;
    {
        QHash<QString, QStringList> avant;
        QStringList apres;
        for (size_t k = 0; k < specs.size(); ++k) {
            if (elements.contains(specs[k].jeton) ||
                (Montree(specs[k].genre) && specs[k].genre != Genre::Lien))
                continue;
            size_t suivante = k + 1;
            while (suivante < specs.size() && !elements.contains(specs[suivante].jeton))
                ++suivante;
            (suivante < specs.size() ? avant[specs[suivante].jeton] : apres) << specs[k].jeton;
        }
        for (int i = 0; i < doc.Count() - 1; ++i) {
            TObjetDV* e = doc.GetObjetDV(i);
            if (IsObjetQuestion(e) && e->GetObjInfoStructure()->SousQuestionnaire() == nullptr) {
                comptage << avant.value(Jeton(doc, e)) << Jeton(doc, e);
            }
        }
        comptage << apres;
    }
    // Shown for a question it was not made for, an element must offer what
    // the question offers: a computed question, a formula naming questions
    // that are (or look like) those the question's names now, read as the
    // document's pages read it (by the document's numbering), as the
    // conversion counts (each question the document has no element for
    // counted before the element of the next one it has), or as it was
    // written (what the question it was made for named then). They part
    // where the document has no element for a question its questionnaire
    // counts: the conversion copies formulas as they are, and the
    // document's edits renumber them by its own numbers.
    const auto pareilles = [&](const QStringList& a, const QStringList& b) {
        if (a.size() != b.size())
            return false;
        for (qsizetype k = 0; k < a.size(); ++k) {
            const Spec* x = specDe(a[k]);
            const Spec* y = specDe(b[k]);
            if (!x || !y || (x != y && !x->MemeAspect(*y)))
                return false;
        }
        return true;
    };
    const auto offreLaMeme = [&](TObjetDV* e, const Spec& s) {
        if (s.genre != Genre::Calcul)
            return true;
        const QStringList nommees = Nommees(s.formule, [&](qint32 n) {
            return n >= 1 && n <= qint32(specs.size()) ? specs[size_t(n - 1)].jeton : QStringLiteral("?");
        });
        const auto* calcul = dynamic_cast<const TDVCalcul*>(doc.ElementMontre(e));
        const QStringList parLeDocument = Nommees(calcul ? calcul->Formule() : QString(), [&](qint32 n) {
            const int i = doc.IndexOfNoVulQuestion(n, nullptr);
            return i >= 0 ? Jeton(doc, doc.GetObjetDV(i)) : QStringLiteral("?");
        });
        const QStringList parLaConversion = Nommees(calcul ? calcul->Formule() : QString(), [&](qint32 n) {
            return comptage.value(n - 1, QStringLiteral("?"));
        });
        const Spec* sienne = specDe(Jeton(doc, e));
        return pareilles(parLeDocument, nommees) || pareilles(parLaConversion, nommees) ||
               (sienne && pareilles(sienne->nommees, nommees));
    };
    const QList<qint32> nommees = doc.QuestionsSansMiseEnForme(prm);
    QStringList titresDesElements;
    for (const TObjetDV* e : elements)
        titresDesElements << e->Libelle();
    if (prm.NbQuestionsFichier() != qint32(specs.size()))
        return {QStringLiteral("%1 questions lues pour %2").arg(prm.NbQuestionsFichier()).arg(specs.size())};
    // The tokens of the elements shown for a question that looks the same
    // as the one they were made for (its twin may have taken it).
    QSet<QString> prisParUneJumelle;
    for (qint32 n = 1; n <= qint32(specs.size()); ++n) {
        const int index = doc.IndexOfNoVulQuestion(doc.NoElementDeQuestion(prm, n), nullptr);
        const QString jeton = index >= 0 ? Jeton(doc, doc.GetObjetDV(index)) : QString();
        const Spec* sienne = specDe(jeton);
        if (sienne && sienne->jeton != specs[size_t(n - 1)].jeton &&
            sienne->MemeAspect(specs[size_t(n - 1)]) &&
            offreLaMeme(doc.GetObjetDV(index), specs[size_t(n - 1)]))
            prisParUneJumelle.insert(jeton);
    }
    QString jetonTexte; // the token of the element a continuation continues
    for (qint32 n = 1; n <= qint32(specs.size()); ++n) {
        const Spec& s = specs[size_t(n - 1)];
        const QString quoi = QStringLiteral("Q%1 (%2, %3)").arg(n).arg(Nom(s.genre), s.jeton);
        const qint32 no = doc.NoElementDeQuestion(prm, n);
        const int index = no > 0 ? doc.IndexOfNoVulQuestion(no, nullptr) : -1;
        TObjetDV* e = index >= 0 ? doc.GetObjetDV(index) : nullptr;
        const bool propre = elements.contains(s.jeton);
        bool plie = false; // a continuation folded into the element before
        if (no > 0 && !e && s.genre != Genre::SousQuestionnaire) {
            fautes << quoi + QStringLiteral(" : numéro %1 sans élément").arg(no);
        } else if (e) {
            const QString jeton = Jeton(doc, e);
            plie = s.genre == Genre::Lien && !jetonTexte.isEmpty() && jeton == jetonTexte;
            const Spec* sienne = specDe(jeton);
            // Continuations all look alike: a "{LINK}" element is any one's.
            const bool semblable = (sienne && sienne->MemeAspect(s) && offreLaMeme(e, s)) ||
                                   (s.genre == Genre::Lien && e->Libelle() == QStringLiteral("{LINK}"));
            if (jeton != s.jeton && !plie && !semblable)
                fautes << quoi + QStringLiteral(" : montrée sous l'élément de « %1 »").arg(jeton);
            // What the operator sees and types codes against.
            TObjetDV* montre = doc.ElementMontre(e);
            if (s.genre == Genre::Ferme || s.genre == Genre::Plusieurs) {
                QStringList offertes;
                for (int k = 0; montre && k < montre->Count(); ++k)
                    if (!montre->Fils(k)->Libelle().isEmpty())
                        offertes << montre->Fils(k)->Libelle();
                if (offertes != s.reponses && LibellesEcrits(offertes, version) != s.reponses)
                    fautes << quoi + QStringLiteral(" : montrée avec les %1 réponses %2")
                                         .arg(offertes.size())
                                         .arg(offertes.mid(0, 4).join(u'/').left(80));
            } else if (s.genre == Genre::Nombre) {
                const auto* nombre = dynamic_cast<const TDVQuanti*>(montre);
                if (!nombre || nombre->Min() != 0 || nombre->Max() != s.max)
                    fautes << quoi + QStringLiteral(" : montrée avec les bornes %1 à %2")
                                         .arg(nombre ? nombre->Min() : -1)
                                         .arg(nombre ? nombre->Max() : -1);
            }
            if (!plie && doc.QuestionDeNoElement(prm, no) != n)
                fautes << quoi + QStringLiteral(" : l'élément %1 renvoie à Q%2")
                                     .arg(no)
                                     .arg(doc.QuestionDeNoElement(prm, no));
        } else if (propre && !prisParUneJumelle.contains(s.jeton) &&
                   !(nommees.contains(n) &&
                     (std::count_if(specs.begin(), specs.end(),
                                    [&](const Spec& x) { return x.titre == s.titre; }) > 1 ||
                      titresDesElements.count(s.titre) > 1))) {
            // Plain and named is the answer where the title proves nothing:
            // held by several questions, or by several elements.
            fautes << quoi + QStringLiteral(" : son élément est dans le document et n'est pas trouvé");
        }
        const bool nommee = nommees.contains(n);
        const bool sansElement = no <= 0 && Montree(s.genre) && !elements.isEmpty();
        if (nommee != sansElement)
            fautes << quoi + (nommee ? QStringLiteral(" : nommée dans le message à tort")
                                     : QStringLiteral(" : montrée sans élément et non nommée"));
        // A continuation folds into the text element before it (of a text,
        // a wide or memo text, or a continuation shown apart).
        if (s.genre == Genre::Texte || s.genre == Genre::Large || s.genre == Genre::Memo ||
            (s.genre == Genre::Lien && !plie))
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
        std::vector<Spec> specs = Questions(t, compteur, version);
        std::vector<Spec> otees;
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
        const bool premiere = t.Pile(60); // an insertion before the first question
        // The designer's save: with the classic file, or the document alone.
        const bool seul = chemin <= 3 && t.Pile(40);
        static const char* chemins[] = {"enregistré sans retouche",
                                        "question insérée puis enregistré",
                                        "question supprimée puis enregistré",
                                        "question déplacée puis enregistré",
                                        "question insérée au questionnaire",
                                        "question supprimée du questionnaire",
                                        "deux questions échangées au questionnaire"};
        const std::string rejoue = tirage::Rejoue(graine) + " (" + chemins[chemin] +
                                   (chemin == 1 && premiere ? " en tête" : "") + (seul ? " seul" : "") +
                                   (donnees ? ", avec données" : "") + ", version " +
                                   std::to_string(version) + ")";
        SCOPED_TRACE(rejoue);
        const QString fge = nom + QStringLiteral(".fge");
        {
            // The conversion's own document, before anything is done to it:
            // every question under the element made for it, not a word; and
            // the conversion told the questionnaire it reads says the same.
            TvultarParam p;
            p.SetNom(nom);
            p.SetGereStx(true);
            p.SetFichierStx(true);
            p.SetEstOuvert(true);
            const QStringList fautes = Fautes(*doc, p, specs);
            EXPECT_TRUE(fautes.isEmpty()) << "document de la conversion :\n"
                                          << fautes.join(u'\n').toStdString();
            EXPECT_EQ(doc->QuestionsSansMiseEnForme(p), QList<qint32>());
            TvultarParam ouvert;
            ouvert.SetNom(nom);
            ouvert.SetGereStx(true);
            ouvert.SetFichierStx(true);
            ouvert.SetEstOuvert(true);
            TLDVNode direct;
            direct.SetLoadAncienSousQuestionnaire(true);
            ASSERT_TRUE(direct.LoadVultar(nom + QStringLiteral(".P"), &ouvert));
            QList<qint32> parTitres, parConversion;
            for (qint32 n = 1; n <= qint32(specs.size()); ++n) {
                parTitres << doc->NoElementDeQuestion(p, n);
                parConversion << direct.NoElementDeQuestion(ouvert, n);
            }
            EXPECT_EQ(parTitres, parConversion);
            EXPECT_EQ(direct.QuestionsSansMiseEnForme(ouvert), QList<qint32>());
        }
        const auto numeroDe = [&](qint32 n) {
            TvultarParam p;
            p.SetNom(nom);
            p.SetEstOuvert(true);
            return doc->NoElementDeQuestion(p, n);
        };
        if (chemin <= 3) {
            // Edits of the document, then the designer's save with the
            // classic file or without; the study is opened again from both.
            const qint32 n = t.Entre(1, qint32(specs.size()));
            // The first element of the document is numbered 1.
            const qint32 no = chemin == 1 && premiere ? 1 : numeroDe(n);
            if (chemin == 1 && no > 0) {
                Spec s{t.Pile() ? Genre::Nombre : Genre::Ferme,
                       QString(),
                       QStringLiteral("jeton %1").arg(++compteur),
                       {}};
                DonneAspect(t, s, compteur, version);
                if (seul)
                    otees.push_back(s);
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
            if (!doc->SaveToFile(fge, !seul, false, dir.path())) {
                // Refused (the data file's record would change): nothing to
                // open again.
                ++refus;
                continue;
            }
            doc = std::make_unique<TLDVNode>();
            doc->SetLoadAncienSousQuestionnaire(true);
            ASSERT_TRUE(doc->LoadFromFile(fge, true, true));
            // The questions as the classic file now holds them, each known
            // by its token: as they were when the document was saved alone.
            TvultarParam relu;
            relu.SetNom(nom);
            relu.SetGereStx(true);
            relu.SetFichierStx(true);
            relu.SetEstOuvert(true);
            std::vector<Spec> ecrites;
            for (qint32 k = 0; k < relu.NbQuestionsFichier() && !seul; ++k) {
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
                if (s.genre == Genre::Ferme || s.genre == Genre::Plusieurs)
                    s.reponses = q->FReponses.ToQStringList();
                if (const auto* nombre = dynamic_cast<const TvultarQuanti*>(q);
                    nombre && s.genre == Genre::Nombre)
                    s.max = qint32(nombre->max);
                if (const auto* calcul = dynamic_cast<const TvultarCalcul*>(q))
                    s.formule = calcul->Formule();
                ecrites.push_back(s);
            }
            NommeesALEcriture(ecrites);
            if (!seul)
                specs = ecrites;
        } else {
            // The questionnaire changed behind its document.
            const size_t i = size_t(t.Entre(0, int(specs.size()) - 1));
            if (chemin == 4) {
                ++compteur;
                specs.insert(specs.begin() + qint64(i), {Genre::Nombre,
                                                         QStringLiteral("Q%1 insérée").arg(compteur),
                                                         QStringLiteral("jeton %1").arg(compteur),
                                                         {}});
            } else if (chemin == 5 && specs.size() > 1) {
                otees.push_back(specs[i]);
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
        const QStringList fautes = Fautes(*doc, prm, specs, otees);
        EXPECT_TRUE(fautes.isEmpty()) << fautes.join(u'\n').toStdString();
        // The conversion's own document, saved without an edit: not a word.
        if (chemin == 0) {
            EXPECT_EQ(doc->QuestionsSansMiseEnForme(prm), QList<qint32>());
        }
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

// The named cases beside the drawn test.

// The token of the element shown for question n (1-based), "-" for none.
QString JetonMontre(TLDVNode& doc, TvultarParam& prm, qint32 n)
{
    const int index = doc.IndexOfNoVulQuestion(doc.NoElementDeQuestion(prm, n), nullptr);
    return index >= 0 ? Jeton(doc, doc.GetObjetDV(index)) : QStringLiteral("-");
}

std::unique_ptr<TvultarParam> Ouvre(const QString& nom)
{
    auto prm = std::make_unique<TvultarParam>();
    prm->SetNom(nom);
    prm->SetGereStx(true);
    prm->SetFichierStx(true);
    prm->SetEstOuvert(true);
    return prm;
}

// Closed questions titled alike whose labels the element writes otherwise
// than the question holds them: the conversion's document, as made and once
// saved with its classic file (alone when that file cannot hold every
// label), shows each under its own element and says nothing, in both
// layouts.
TEST_F(CorrespondanceAleatoire, DesQuestionsFermeesDeMemeTitreAuxLibellesReecritsGardentChacuneLeurElement)
{
    const QString longue = QString(254, u'a');
    QStringList nombreuses, nombreusesAutres;
    for (int k = 1; k <= 260; ++k) {
        nombreuses << QStringLiteral("Choix %1").arg(k);
        nombreusesAutres << QStringLiteral("Option %1").arg(k);
    }
    struct Cas
    {
        const char* nom;
        QStringList premiere, seconde; // two questions titled alike
        // Saved with its classic file; one that cannot hold every label is
        // not written (the document is saved alone).
        bool avecFichier = true;
    };
    const Cas cas[] = {
        {"a label held twice", {"Oui", "Non", "Oui"}, {"Oui", "Non", "Non"}},
        {"labels differing by case", {"oui", "Oui", "Non"}, {"non", "Non", "Oui"}},
        {"labels differing by the case of an accent", {"Été", "été", "Hiver"}, {"Hiver", "hiver", "Été"}},
        {"labels past 254 characters", {longue + "1 fin", longue + "2 fin"}, {longue + "3 fin", "Court"}},
        {"more than 250 labels", nombreuses, nombreusesAutres, false},
    };
    for (const int version : {21, 23})
        for (const Cas& c : cas) {
            SCOPED_TRACE(std::string(c.nom) + ", version " + std::to_string(version));
            QTemporaryDir dir;
            ASSERT_TRUE(dir.isValid());
            const QString nom = dir.filePath(QStringLiteral("ETUDE"));
            // Layout 21 holds 255 labels at most, of 255 characters.
            const auto stockees = [&](QStringList l) {
                if (version < 22) {
                    l = l.mid(0, 253);
                    for (QString& x : l)
                        x = x.left(255);
                }
                return l;
            };
            std::vector<Spec> specs(3);
            specs[0] = {Genre::Ferme, QStringLiteral("Satisfaction"), QStringLiteral("jeton 1"),
                        stockees(c.premiere)};
            specs[1] = {Genre::Nombre, QStringLiteral("Âge"), QStringLiteral("jeton 2"), {}};
            specs[2] = {Genre::Ferme, QStringLiteral("Satisfaction"), QStringLiteral("jeton 3"),
                        stockees(c.seconde)};
            EcritQuestionnaire(nom, specs, version);
            TLDVNode doc;
            ASSERT_TRUE(doc.LoadVultar(nom + QStringLiteral(".P")));
            {
                const std::unique_ptr<TvultarParam> prm = Ouvre(nom);
                EXPECT_EQ(JetonMontre(doc, *prm, 1), QStringLiteral("jeton 1"));
                EXPECT_EQ(JetonMontre(doc, *prm, 3), QStringLiteral("jeton 3"));
                EXPECT_EQ(doc.QuestionsSansMiseEnForme(*prm), QList<qint32>());
            }
            const QString fge = nom + QStringLiteral(".fge");
            ASSERT_TRUE(doc.SaveToFile(fge, c.avecFichier, false, dir.path()));
            TLDVNode relu;
            ASSERT_TRUE(relu.LoadFromFile(fge, true, true));
            const std::unique_ptr<TvultarParam> prm = Ouvre(nom);
            EXPECT_EQ(JetonMontre(relu, *prm, 1), QStringLiteral("jeton 1"));
            EXPECT_EQ(JetonMontre(relu, *prm, 3), QStringLiteral("jeton 3"));
            EXPECT_EQ(relu.QuestionsSansMiseEnForme(*prm), QList<qint32>());
        }
}

// Computed questions titled alike, each naming the number before it: a
// number inserted before the first question of the document renumbers their
// formulas, so that the first one's reads, by position, like the second's.
// Saved alone or with the classic file, each is shown under its own
// element; one whose formula names a question the document lost is shown
// plain and named.
TEST_F(CorrespondanceAleatoire, DesCalculsDeMemeTitreSontDitsParLesQuestionsQueNommentLeursFormules)
{
    struct Cas
    {
        const char* nom;
        bool supprimeAge;    // the first number's element deleted instead of a number inserted
        bool seul;           // the document saved without its classic file
        QStringList montres; // the token shown for each question, "-" for none
        QList<qint32> nommees;
    };
    const Cas cas[] = {
        {"a number inserted first, saved alone",
         false,
         true,
         {"jeton 1", "jeton 2", "jeton 3", "jeton 4"},
         {}},
        {"a number inserted first, saved with the classic file",
         false,
         false,
         {"jeton 9", "jeton 1", "jeton 2", "jeton 3", "jeton 4"},
         {}},
        {"the first number's element deleted, saved alone",
         true,
         true,
         {"-", "jeton 2", "-", "jeton 4"},
         {1, 3}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString nom = dir.filePath(QStringLiteral("ETUDE"));
        std::vector<Spec> specs(4);
        specs[0] = {Genre::Nombre, QStringLiteral("Âge"), QStringLiteral("jeton 1"), {}};
        specs[1] = {Genre::Nombre, QStringLiteral("Taille"), QStringLiteral("jeton 2"), {}};
        specs[2] = {Genre::Calcul, QStringLiteral("Score"), QStringLiteral("jeton 3"), {},
                    999,           QStringLiteral("V1*2")};
        specs[3] = {Genre::Calcul, QStringLiteral("Score"), QStringLiteral("jeton 4"), {},
                    999,           QStringLiteral("V2*2")};
        EcritQuestionnaire(nom, specs, 23);
        const QString fge = nom + QStringLiteral(".fge");
        {
            TLDVNode doc;
            ASSERT_TRUE(doc.LoadVultar(nom + QStringLiteral(".P")));
            if (c.supprimeAge) {
                ASSERT_TRUE(doc.DeleteQuestion(1));
            } else {
                Spec nouvelle{Genre::Nombre, QStringLiteral("Poids"), QStringLiteral("jeton 9"), {}};
                ASSERT_TRUE(doc.InsertTVQ(1, Fabrique(nouvelle).release(), true));
            }
            ASSERT_TRUE(doc.SaveToFile(fge, !c.seul, false, dir.path()));
        }
        TLDVNode doc;
        ASSERT_TRUE(doc.LoadFromFile(fge, true, true));
        const std::unique_ptr<TvultarParam> prm = Ouvre(nom);
        QStringList montres;
        for (qint32 n = 1; n <= prm->NbQuestionsFichier(); ++n)
            montres << JetonMontre(doc, *prm, n);
        EXPECT_EQ(montres.join(u'|').toStdString(), c.montres.join(u'|').toStdString());
        EXPECT_EQ(doc.QuestionsSansMiseEnForme(*prm), c.nommees);
    }
}

// Figures the drawn test found, shrunk: computed questions of two titles
// whose formulas name each other's twins (none can be told before the
// others: together they are), and a formula naming an identifier, which
// the document has no element for, in a document where a number was
// inserted first (by position, the first twin's formula then read like the
// third's). Each is shown under its own element or plain and named, never
// under another's.
TEST_F(CorrespondanceAleatoire, DesCalculsQuiSeNommentOuNommentUneQuestionSansElement)
{
    struct Cas
    {
        const char* nom;
        std::vector<Spec> specs;
        bool insere; // a number inserted first, the document saved alone
        QStringList montres;
        QList<qint32> nommees;
        // The document holds its formulas as the questionnaire counted them:
        // one converted before the conversion translated them.
        bool ancien = false;
    };
    const auto calcul = [](const char* titre, const char* jeton, const char* formule) {
        return Spec{Genre::Calcul, QString::fromUtf8(titre),  QString::fromUtf8(jeton), {},
                    999,           QString::fromUtf8(formule)};
    };
    const Spec identifiant{Genre::Identifiant, QStringLiteral("Identifiant"), QStringLiteral("jeton 2"), {}};
    const Cas cas[] = {
        {"twins naming each other's twins",
         {calcul("Total", "jeton 1", "V2*2"), calcul("Score", "jeton 2", "V1*2"),
          calcul("Total", "jeton 3", "V4*2"), calcul("Score", "jeton 4", "V3*2")},
         false,
         {"jeton 1", "jeton 2", "jeton 3", "jeton 4"},
         {}},
        // The formulas name the document's elements, and the identifier as
        // nothing: each twin is told by what its formula names.
        {"a formula naming an identifier, a number inserted first",
         {calcul("Score", "jeton 1", "V1*2"), identifiant, calcul("Score", "jeton 3", "V1*2"),
          calcul("Score", "jeton 4", "V2*2")},
         true,
         {"jeton 1", "-", "jeton 3", "jeton 4"},
         {}},
        // Counted as the questionnaire counted, the number the document
        // added stands, not told, where the identifier counts: what each
        // formula names there is not known.
        {"a formula naming an identifier, a number inserted first, formulas as counted then",
         {calcul("Score", "jeton 1", "V1*2"), identifiant, calcul("Score", "jeton 3", "V1*2"),
          calcul("Score", "jeton 4", "V2*2")},
         true,
         {"-", "-", "-", "-"},
         {1, 3, 4},
         true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString nom = dir.filePath(QStringLiteral("ETUDE"));
        EcritQuestionnaire(nom, c.specs, 21);
        const QString fge = nom + QStringLiteral(".fge");
        {
            TLDVNode doc;
            ASSERT_TRUE(doc.LoadVultar(nom + QStringLiteral(".P")));
            if (c.ancien) {
                doc.SetReferencesDocument(false);
                auto spec = c.specs.begin();
                for (int i = 0; i < doc.Count() - 1; ++i)
                    if (auto* e = dynamic_cast<TDVCalcul*>(doc.GetObjetDV(i))) {
                        while (spec != c.specs.end() && spec->genre != Genre::Calcul)
                            ++spec;
                        ASSERT_NE(spec, c.specs.end());
                        e->SetFormule((spec++)->formule);
                    }
            }
            if (c.insere) {
                Spec nouvelle{Genre::Nombre, QStringLiteral("Poids"), QStringLiteral("jeton 9"), {}};
                ASSERT_TRUE(doc.InsertTVQ(1, Fabrique(nouvelle).release(), true));
            }
            ASSERT_TRUE(doc.SaveToFile(fge, false, false, dir.path()));
        }
        TLDVNode doc;
        ASSERT_TRUE(doc.LoadFromFile(fge, true, true));
        const std::unique_ptr<TvultarParam> prm = Ouvre(nom);
        QStringList montres;
        for (qint32 n = 1; n <= prm->NbQuestionsFichier(); ++n)
            montres << JetonMontre(doc, *prm, n);
        EXPECT_EQ(montres.join(u'|').toStdString(), c.montres.join(u'|').toStdString());
        EXPECT_EQ(doc.QuestionsSansMiseEnForme(*prm), c.nommees);
    }
}

} // namespace
