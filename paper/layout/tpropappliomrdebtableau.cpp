#include "paper/layout/tpropappliomrdebtableau.h"

#include "base/streamio.h"
#include "paper/layout/champsblocomr.h"
#include "paper/layout/dessinparnom.h"
#include "paper/layout/fichierslecteur.h"
#include "paper/layout/seriesobjets.h"
#include "paper/layout/tomr_gcustom.h"
#include "paper/layout/toptiondocomr.h"
#include "platform/exception.h"
#include "platform/tmemorystream.h"
#include "survey/document/tldvnode.h"
#include "survey/elements/tdvdebtableau.h"
#include "survey/elements/tdvfintableau.h"
#include "survey/elements/tdvfintheme.h"
#include "survey/elements/tdvinserttexte.h"
#include "survey/elements/tdvsautdepage.h"
#include "survey/elements/tdvtheme.h"
#include "survey/model/tdvreponse.h"
#include "survey/model/tobjetdvbase.h"
#include "survey/questions/tdvdate.h"
#include "survey/questions/tdvheure.h"
#include "survey/questions/tdvquali.h"
#include "survey/questions/tdvquanti.h"
#include "survey/questions/tdvtexte.h"

#include <algorithm>
#include <memory>

void TPropAppliOMRDebTableau::Init()
{
    TPropAppliOMR::Init();
    Inverse = false;
    LegendeAllCoches = false;
    AjouterSansRep = false;
    EspaceEntreLignes = 0;
    LibelleSansRep.clear();
    LargUneCol = 0;
    RespecterLargeurColonne = false;
    FForceRepABCD = false;
    FEnregistrementDecrit = false;
}

void TPropAppliOMRDebTableau::LoadStream(TStream& block)
{
    TPropAppliOMR::LoadStream(block);
    TMemoryStream n;
    if (!LitNiveau(block, n))
        return;
    LitChampBoolOMR(n, Inverse);
    LitChampBoolOMR(n, LegendeAllCoches);
    LitChampBoolOMR(n, AjouterSansRep);
    LitChampEntierOMR(n, EspaceEntreLignes);
    if (LitChampAnsiOMR(n, LibelleSansRep))
        LibelleSansRep = LibelleSansRep.trimmed();
    LitChampEntierOMR(n, LargUneCol);
    LitChampBoolOMR(n, RespecterLargeurColonne);
    LitChampBoolOMR(n, FForceRepABCD);
    LitChampBoolOMR(n, FEnregistrementDecrit);
    GardeFluxTampon(n, QStringLiteral("TPropAppliOMRDebTableau"));
}

namespace {

// A table's drawing record kept unread by its set holds what the drawing
// was drawn for: read as the drawing reads it, by its own class. False for
// a record of a class not registered here, or one that cannot be read.
bool EnregistrementAvecReponsesDessinees(const QByteArray& Enregistrement)
{
    if (Enregistrement.isEmpty())
        return false;
    TMemoryStream s(Enregistrement);
    try {
        QString nom;
        StreamReadShortStr(s, nom);
        std::unique_ptr<TCustomOMR> dessin = CreeOMRParNom(nom, nullptr, {QString()});
        const auto* tableau = dynamic_cast<const ITableauDessine*>(dessin.get());
        if (tableau == nullptr)
            return false;
        dessin->LoadFromstream(s);
        return tableau->ReponsesDessinees().Complet;
    } catch (const Exception&) {
        return false;
    }
}

} // namespace

void TPropAppliOMRDebTableau::SaveStream(TStream& block)
{
    TPropAppliOMR::SaveStream(block);
    TMemoryStream n;
    StreamWriteBool(n, Inverse);
    StreamWriteBool(n, LegendeAllCoches);
    StreamWriteBool(n, AjouterSansRep);
    StreamWriteInt32(n, EspaceEntreLignes);
    StreamWriteAnsiStr(n, LibelleSansRep.trimmed());
    StreamWriteInt32(n, LargUneCol);
    StreamWriteBool(n, RespecterLargeurColonne);
    StreamWriteBool(n, FForceRepABCD);
    // Said of the record the level above has just written: the drawing's
    // own (holding what it was drawn for, or rebuilt from a record that
    // lost it and so still without it), or the stored one written back
    // unchanged.
    bool decrit = false;
    if (TOMR_GCustom* d = ObjetDessin()) {
        const auto* tableau = dynamic_cast<const ITableauDessine*>(d);
        decrit = d->Parent() != nullptr && tableau != nullptr &&
                 (tableau->ReponsesDessinees().Complet || FEnregistrementDecrit);
    } else if (const QByteArray enregistrement = DessinMemoire(); !enregistrement.isEmpty()) {
        // Kept unread: a record that a program keeping what its drawing was
        // drawn for wrote without this mark still holds it, and the mark is
        // what survives an older program that drops it.
        decrit = FEnregistrementDecrit || EnregistrementAvecReponsesDessinees(enregistrement);
    }
    StreamWriteBool(n, decrit);
    RestitueFluxTampon(n, QStringLiteral("TPropAppliOMRDebTableau"));
    FermeNiveau(block, n);
}

void TPropAppliOMRDebTableau::Assign(const TPropAppli& Source)
{
    TPropAppliOMR::Assign(Source);
    const auto* s = dynamic_cast<const TPropAppliOMRDebTableau*>(&Source);
    if (s == nullptr || s == this)
        return;
    Inverse = s->Inverse;
    LegendeAllCoches = s->LegendeAllCoches;
    AjouterSansRep = s->AjouterSansRep;
    EspaceEntreLignes = s->EspaceEntreLignes;
    LibelleSansRep = s->LibelleSansRep;
    LargUneCol = s->LargUneCol;
    RespecterLargeurColonne = s->RespecterLargeurColonne;
    FForceRepABCD = s->FForceRepABCD;
    FEnregistrementDecrit = s->FEnregistrementDecrit;
}

void TPropAppliOMRDebTableau::SetForceRepABCD(bool Value)
{
    if (FForceRepABCD && !Value)
        LargeurTitre = -1;
    FForceRepABCD = Value;
}

void TPropAppliOMRDebTableau::MajRepondu(qint32 NumQuest, qint32 NumRep)
{
    if (auto* tableau = dynamic_cast<IMajRepondu*>(ObjetDessin()))
        tableau->MajRepondu(NumQuest, NumRep);
}

TOMR_GCustom* TPropAppliOMRDebTableau::ConstruitDessin(TCustomPage* Page, qint32 LgMax)
{
    if (TOMR_GCustom* d = ObjetDessin())
        return d;
    if (Parent() == nullptr)
        return nullptr;
    // A drawing rebuilt from its record is judged by what it was drawn for,
    // with the reader files and the print; one built now must stand in the
    // grid of the table's questions as they are.
    if (!EnregistrementAAppliquer(Page))
        if (const QString refus = LigneHorsGrille(); !refus.isEmpty())
            throw Exception(refus);
    return ConstruitDessinParNom(*this, QStringLiteral("TOMR_GTableau"), Page,
                                 ConstruitChaineInitDessin(LgMax));
}

namespace {

// The table's rows as its drawing is built from them, walked once for the
// drawing and for the reader program alike.
struct LignesTableau
{
    QStringList lignes, colonnes, largeurs;
    // The element each row stands for.
    QList<const TObjetDV*> elements;
    // Per row, the marks the reader takes: as many as data entry takes
    // answers for a closed question, none for an inserted text, one for any
    // other row.
    QList<qint32> marques;
    // Per row, the answers filled in beforehand (none for a row that is not
    // a closed question).
    QList<QStringList> prereponses;
    // Per row, the columns holding a box: a closed question's own answers,
    // the leading columns; -1 for every column, whatever the row's kind.
    QList<qint32> cases;
    // Per row, the labels of a closed question's answers, in order.
    QList<QStringList> libelles;
    // The questions of the table's range (up to its table end, all of which
    // the layout gives the table) past the run its rows are drawn from, and
    // the element that ended that run.
    QList<const TObjetDV*> laissees;
    const TObjetDV* coupure = nullptr;

    // The states box by box, the drawing's rows in turn, over the
    // drawing's Colonnes answer columns; a cell past its question's last
    // answer is left without a box.
    QStringList EtatsDesCases(bool QuestionsEnColonnes, qsizetype Colonnes) const
    {
        const QString vide = DrapeauOMR(false);
        const auto etat = [&](qsizetype l, qsizetype c) {
            return cases.at(l) >= 0 && c >= cases.at(l) ? EtatSansCaseOMR()
                                                        : prereponses.at(l).value(c, vide);
        };
        QStringList etats;
        if (!QuestionsEnColonnes) {
            for (qsizetype l = 0; l < prereponses.size(); ++l)
                for (qsizetype c = 0; c < Colonnes; ++c)
                    etats << etat(l, c);
            return etats;
        }
        for (qsizetype c = 0; c < Colonnes; ++c)
            for (qsizetype l = 0; l < prereponses.size(); ++l)
                etats << etat(l, c);
        return etats;
    }
};

LignesTableau LitLignesTableau(const TDVDebTableau* Tableau)
{
    LignesTableau l;
    const auto* document =
        Tableau != nullptr ? dynamic_cast<const TLDVNode*>(Tableau->DocumentDV()) : nullptr;
    if (document == nullptr)
        return l;
    const int t = document->IndexOfDVObjet(Tableau);
    const int dernier = document->Count() - 1;
    int debut = t + 1;
    if (debut < dernier && dynamic_cast<const TDVTheme*>(document->GetObjetDV(debut)) != nullptr)
        debut = dynamic_cast<const TDVDebTableau*>(document->GetObjetDV(t + 2)) != nullptr ? t + 3 : t + 2;
    // The run starts where the rows do: from the theme a table opens with,
    // it would end at once and leave every row off.
    bool enTableau = false;
    int fin = ChercheFinSerieObjets(debut, *document, enTableau);
    if (fin < 0)
        fin = document->Count();
    bool premiereQuali = true;
    for (int i = debut; i < dernier && i < fin; ++i) {
        const TObjetDV* e = document->GetObjetDV(i);
        if (dynamic_cast<const TDVFinTableau*>(e) != nullptr)
            break;
        if (dynamic_cast<const TDVReponse*>(e) != nullptr)
            continue; // answers come with their question
        if (const auto* q = dynamic_cast<const TDVQuali*>(e)) {
            l.elements << e;
            l.lignes << q->GetLibelle();
            l.marques << q->NbReponsesQuali();
            if (premiereQuali)
                for (int r = 0; r < q->Count() - 1; ++r)
                    l.colonnes << q->Fils(r)->GetLibelle();
            premiereQuali = false;
            QStringList etats;
            for (int r = 0; r < q->Count() - 1; ++r) {
                const auto* rep = dynamic_cast<const TDVReponse*>(q->Fils(r));
                etats << DrapeauOMR(rep != nullptr && rep->Repondu());
            }
            l.prereponses << etats;
            l.cases << q->NbReponsesReelles();
            QStringList reponses;
            for (int r = 0; r < q->NbReponsesReelles() && r < q->Count(); ++r)
                reponses << q->Fils(r)->GetLibelle();
            l.libelles << reponses;
        } else if (dynamic_cast<const TDVInsertTexte*>(e) != nullptr) {
            l.elements << e;
            l.lignes << QStringLiteral("¤¤¤") + e->GetLibelle();
            l.marques << 0;
            l.prereponses << QStringList();
            l.cases << -1;
            l.libelles << QStringList();
        } else if (dynamic_cast<const TDVFinTheme*>(e) == nullptr &&
                   dynamic_cast<const TDVSautDePage*>(e) == nullptr) {
            l.elements << e;
            l.lignes << e->GetLibelle();
            l.marques << 1;
            l.prereponses << QStringList();
            l.cases << -1;
            l.libelles << QStringList();
            if (const auto* x = dynamic_cast<const TDVTexte*>(e))
                l.largeurs << QString::number(x->NbCaracteres() * x->NbLignes());
            else if (const auto* n = dynamic_cast<const TDVQuanti*>(e))
                l.largeurs << QString::number(QString::number(n->Max(), 'g', 15).size());
            else if (dynamic_cast<const TDVHeure*>(e) != nullptr)
                l.largeurs << QStringLiteral("8");
            else if (dynamic_cast<const TDVDate*>(e) != nullptr)
                l.largeurs << QStringLiteral("10");
            else
                l.largeurs << QStringLiteral("0");
        }
    }
    const int finTableau = FinDuTableau(*document, t);
    for (int i = qMax(fin, debut); i < finTableau && i < dernier; ++i) {
        const TObjetDV* e = document->GetObjetDV(i);
        if (dynamic_cast<const TObjetDVBase*>(e) != nullptr)
            l.laissees << e;
    }
    if (!l.laissees.isEmpty())
        l.coupure = document->GetObjetDV(fin);
    return l;
}

// Why the table cannot show every question of its range, naming those it
// would leave off and what cut its run; empty when it shows them all.
QString RefusQuestionsLaissees(const LignesTableau& l, const QString& NomTableau)
{
    if (l.laissees.isEmpty())
        return QString();
    QStringList noms;
    for (const TObjetDV* e : l.laissees)
        noms << NomQuestionMessage(*e);
    const bool une = noms.size() == 1;
    const QString liste = une ? noms.first()
                              : QStringList(noms.mid(0, noms.size() - 1)).join(QStringLiteral(", ")) +
                                    QStringLiteral(" et ") + noms.last();
    const QString avant = une ? QStringLiteral("avant elle") : QStringLiteral("avant elles");
    QString raison;
    if (dynamic_cast<const TObjetDVBase*>(l.coupure) != nullptr)
        raison =
            QStringLiteral("un tableau ne montre que des questions du type de sa première, et la question "
                           "%1 est d'un autre type")
                .arg(NomQuestionMessage(*l.coupure));
    else if (dynamic_cast<const TDVTheme*>(l.coupure) != nullptr ||
             dynamic_cast<const TDVFinTheme*>(l.coupure) != nullptr)
        raison = QStringLiteral("un thème le coupe ") + avant;
    else if (dynamic_cast<const TDVSautDePage*>(l.coupure) != nullptr)
        raison = QStringLiteral("un saut de page le coupe ") + avant;
    else if (dynamic_cast<const TDVDebTableau*>(l.coupure) != nullptr)
        raison = QStringLiteral("un autre tableau commence en lui ") + avant;
    else
        raison = QStringLiteral("il s'arrête ") + avant;
    return QStringLiteral(
               "Le tableau %1 ne peut pas montrer %2 %3 : %4. %5 du tableau ou faites-en un tableau à "
               "part.")
        .arg(NomTableau, une ? QStringLiteral("la question") : QStringLiteral("les questions"), liste, raison,
             une ? QStringLiteral("Sortez-la") : QStringLiteral("Sortez-les"));
}

// The answer columns a drawing takes: the first closed question's answers,
// one blank column when the table has none.
QStringList ColonnesDessinees(const LignesTableau& l)
{
    return l.colonnes.isEmpty() ? QStringList{QStringLiteral("*")} : l.colonnes;
}

// The texts the answer headers print: the answers' labels, or the table's
// own scale.
QStringList EntetesDesReponses(const TDVDebTableau* Tableau, const QStringList& Colonnes)
{
    const TAffichageTableau format =
        Tableau != nullptr ? Tableau->FormatTableau : TAffichageTableau::atNormal;
    const bool inversion = Tableau != nullptr && Tableau->InversionLigneColonne;
    QStringList entetes;
    if (format == TAffichageTableau::atEchSemantique) {
        for (qsizetype i = 0; i < Colonnes.size(); ++i) {
            const bool visible = i < Tableau->TitreColonneVisible.Count() &&
                                 i < Tableau->TexteSemantique.Count() &&
                                 Tableau->TitreColonneVisible.GetEntier(int(i)) == 1;
            entetes << (visible ? Tableau->TexteSemantique.Strings(int(i)) : QStringLiteral(" "));
        }
    } else if (format == TAffichageTableau::atEchGraphique) {
        if (Tableau->AfficherImage) {
            for (qsizetype i = 0; i < Colonnes.size(); ++i)
                entetes << (i < Tableau->ImageGraphique.Count() ? Tableau->ImageGraphique.Strings(int(i))
                                                                : QStringLiteral(" "));
        } else if (!inversion) {
            for (int i = 0; i < Tableau->TexteGraphique.Count(); ++i)
                entetes << Tableau->TexteGraphique.Strings(i);
        } else {
            for (qsizetype i = 0; i < Colonnes.size(); ++i)
                entetes << (i < Tableau->TexteGraphique.Count() ? Tableau->TexteGraphique.Strings(int(i))
                                                                : QStringLiteral(" "));
        }
    } else
        entetes = Colonnes;
    return entetes;
}

// The one rule a closed row of a table reads by, whether the table is
// being drawn or was drawn: its k-th answer is marked in the k-th cell, so
// it must bear the label that cell stands for (Colonnes, from the first).
// The first answer that does not, from 0; -1 when every answer a column
// stands for bears its label (answers past Colonnes are the count's
// business).
qsizetype ReponseHorsColonne(const QStringList& Libelles, const QStringList& Colonnes)
{
    for (qsizetype k = 0; k < Libelles.size() && k < Colonnes.size(); ++k)
        if (!MemeLibelleOMR(Libelles.at(k), Colonnes.at(k)))
            return k;
    return -1;
}

// What a drawing made from these rows is drawn for.
TReponsesDessinees ReponsesDessineesDe(const LignesTableau& l, const TDVDebTableau* Tableau,
                                       bool QuestionsEnColonnes)
{
    TReponsesDessinees r;
    r.Complet = true;
    r.QuestionsEnColonnes = QuestionsEnColonnes;
    r.EntetesQuestions = l.lignes;
    const QStringList colonnes = ColonnesDessinees(l);
    // The headers the drawing prints: one per answer column.
    r.EntetesReponses = EntetesDesReponses(Tableau, colonnes).mid(0, colonnes.size());
    for (qsizetype i = 0; i < l.elements.size(); ++i)
        r.Questions << TReponsesDessinees::Question{l.cases.at(i) >= 0, l.libelles.at(i)};
    return r;
}

} // namespace

bool TPropAppliOMRDebTableau::QuestionsEnColonnes()
{
    // The document's swap and the drawing's own cancel out.
    const auto* tableau = dynamic_cast<const TDVDebTableau*>(ObjetDV());
    return (tableau != nullptr && tableau->InversionLigneColonne) != Inverse;
}

QString TPropAppliOMRDebTableau::LigneHorsGrille()
{
    const auto* tableau = dynamic_cast<const TDVDebTableau*>(ObjetDV());
    const LignesTableau l = LitLignesTableau(tableau);
    // The headers are the first closed question's labels unless the table
    // shows a scale of its own.
    const bool entetesLibelles = tableau != nullptr && tableau->FormatTableau == TAffichageTableau::atNormal;
    const QString nomTableau = NomQuestionMessage(0, tableau != nullptr ? tableau->TitreTab() : QString());
    if (const QString refus = RefusQuestionsLaissees(l, nomTableau); !refus.isEmpty())
        return refus;
    const TDVQuali* premiere = nullptr;
    for (const TObjetDV* e : l.elements) {
        const auto* q = dynamic_cast<const TDVQuali*>(e);
        if (q == nullptr)
            continue;
        const QString nom = QStringLiteral("La question %1 ne tient pas dans le tableau %2 : ")
                                .arg(NomQuestionMessage(*q), nomTableau);
        if (q->Ordonnee() && q->NbReponsesQuali() > 1)
            return nom + QStringLiteral("ses rangs ne peuvent pas y être marqués.");
        if (q->NbReponsesReelles() <= 0)
            return nom + QStringLiteral("elle n'a aucune réponse à y marquer.");
        if (premiere == nullptr) {
            premiere = q;
            continue;
        }
        // A row with fewer answers takes the leading columns.
        const qint32 n = q->NbReponsesReelles(), colonnes = premiere->NbReponsesReelles();
        if (n > colonnes)
            return nom + QStringLiteral("ses %1 réponses ne sont pas les %2 colonnes du tableau.")
                             .arg(n)
                             .arg(colonnes);
        if (!entetesLibelles)
            continue;
        QStringList libelles, grille;
        for (qint32 r = 0; r < n; ++r) {
            libelles << q->Fils(r)->GetLibelle();
            grille << premiere->Fils(r)->GetLibelle();
        }
        if (const qsizetype r = ReponseHorsColonne(libelles, grille); r >= 0)
            return nom + QStringLiteral("sa réponse %1 « %2 » n'est pas la colonne « %3 » du tableau.")
                             .arg(r + 1)
                             .arg(libelles.at(r).trimmed(), grille.at(r).trimmed());
    }
    return QString();
}

QList<qint32> TPropAppliOMRDebTableau::MarquesDesQuestions()
{
    return LitLignesTableau(dynamic_cast<const TDVDebTableau*>(ObjetDV())).marques;
}

QList<qint32> TPropAppliOMRDebTableau::ReponsesDesQuestions()
{
    return LitLignesTableau(dynamic_cast<const TDVDebTableau*>(ObjetDV())).cases;
}

namespace {

// What the answer headers over a drawing's Cases answer cells would print
// now: a scale's words, or the labels of the questions reading each cell
// (the first of them: the others must bear the same).
QStringList EntetesMaintenant(const LignesTableau& l, const TDVDebTableau* Tableau, qint32 Cases)
{
    if (Tableau != nullptr && Tableau->FormatTableau != TAffichageTableau::atNormal)
        return EntetesDesReponses(Tableau, QStringList(Cases, QString())).mid(0, Cases);
    QStringList entetes;
    for (qint32 k = 0; k < Cases; ++k) {
        QString entete;
        for (const QStringList& libelles : l.libelles)
            if (k < libelles.size()) {
                entete = libelles.at(k);
                break;
            }
        entetes << entete;
    }
    return entetes;
}

} // namespace

QString TPropAppliOMRDebTableau::LigneHorsDessin(qint32 Questions, qint32 Cases,
                                                 const TReponsesDessinees& Dessinees)
{
    const auto* tableau = dynamic_cast<const TDVDebTableau*>(ObjetDV());
    const LignesTableau l = LitLignesTableau(tableau);
    const QString nomTableau = NomQuestionMessage(0, tableau != nullptr ? tableau->TitreTab() : QString());
    if (const QString refus = RefusQuestionsLaissees(l, nomTableau); !refus.isEmpty())
        return refus;
    const QString change = QStringLiteral("Le tableau %1 a changé depuis sa mise en page : ").arg(nomTableau);
    const QString refaire = QStringLiteral(" Refaites la mise en page.");
    if (!Dessinees.Complet && FEnregistrementDecrit)
        return QStringLiteral(
                   "Le tableau %1 a été enregistré depuis sa mise en page par une version précédente "
                   "du programme, qui n'a pas gardé les réponses pour lesquelles ses cases ont été "
                   "dessinées : rien ne dit plus ce que chaque case veut dire.")
                   .arg(nomTableau) +
               refaire;
    const bool enColonnes = QuestionsEnColonnes();
    // Turned, the questions are counted along the other side: say so
    // before any count.
    if (Dessinees.Complet && Dessinees.QuestionsEnColonnes != enColonnes)
        return change +
               (enColonnes ? QStringLiteral("ses questions sont maintenant en colonnes, sa mise en page les "
                                            "montre en lignes.")
                           : QStringLiteral("ses questions sont maintenant en lignes, sa mise en page les "
                                            "montre en colonnes.")) +
               refaire;
    if (l.elements.size() != Questions)
        return change +
               QStringLiteral("il a %1 questions, sa mise en page en montre %2.")
                   .arg(QString::number(l.elements.size()), QString::number(Questions)) +
               refaire;

    const auto cite = [](const QString& Texte) { return NomQuestionMessage(0, Texte); };
    const bool entetesLibelles = tableau == nullptr || tableau->FormatTableau == TAffichageTableau::atNormal;
    const TReponsesDessinees maintenant = ReponsesDessineesDe(l, tableau, enColonnes);
    for (qsizetype i = 0; i < l.elements.size(); ++i) {
        const QString question = NomQuestionMessage(*l.elements.at(i));
        const TReponsesDessinees::Question& ici = maintenant.Questions.at(i);
        const auto* quali = dynamic_cast<const TDVQuali*>(l.elements.at(i));
        if (quali != nullptr && quali->Ordonnee() && quali->NbReponsesQuali() > 1)
            return QStringLiteral(
                       "La question %1 ne tient pas dans le tableau %2 : ses rangs ne peuvent pas y "
                       "être marqués.")
                .arg(question, nomTableau);
        const TReponsesDessinees::Question* dessinee =
            Dessinees.Complet && i < Dessinees.Questions.size() ? &Dessinees.Questions.at(i) : nullptr;
        if (Dessinees.Complet && (dessinee == nullptr || dessinee->Fermee != ici.Fermee))
            return change +
                   QStringLiteral("la question %1 n'est plus celle que sa mise en page montre.")
                       .arg(question) +
                   refaire;
        // A question without answers has nothing read: its place in the
        // reader files would go to the next question, and every later mark
        // with it.
        if (ici.Fermee && ici.Libelles.isEmpty()) {
            const qsizetype avant = dessinee != nullptr ? dessinee->Libelles.size() : 0;
            return change +
                   (avant > 0
                        ? QStringLiteral("la question %1 n'a plus aucune réponse, sa mise en page lui en "
                                         "donne %2.")
                              .arg(question, QString::number(avant))
                        : QStringLiteral("la question %1 n'a aucune réponse.").arg(question)) +
                   QStringLiteral(
                       " Rendez-lui ses réponses ou sortez-la du tableau, puis refaites la mise en "
                       "page.");
        }
        if (l.cases.at(i) > Cases)
            return QStringLiteral(
                       "La question %1 ne tient pas dans le tableau %2 : ses %3 réponses ne sont pas "
                       "les %4 colonnes de sa mise en page. Refaites la mise en page.")
                .arg(question, nomTableau, QString::number(l.cases.at(i)), QString::number(Cases));
        // A box is read as the answer it was drawn for only while its
        // question holds that answer in that place: one removed or moved
        // would be read under a neighbour's label, one renamed under a
        // label the sheet does not print. Answers gone from the end leave
        // their cells unread. Without what the drawing was drawn for, the
        // answer headers say it, when they print the answers' labels.
        // An answer past those the row was drawn with takes a cell drawn
        // empty in its row: it reads right only under a header printing
        // its label.
        if (dessinee != nullptr) {
            QStringList grille = dessinee->Libelles;
            if (entetesLibelles)
                grille << Dessinees.EntetesReponses.mid(grille.size());
            if (const qsizetype k = ReponseHorsColonne(ici.Libelles, grille); k >= 0) {
                const QString ancienne =
                    k < dessinee->Libelles.size()
                        ? QStringLiteral("sa mise en page a été faite pour %1.").arg(cite(grille.at(k)))
                        : QStringLiteral("sa mise en page imprime %1 au-dessus de sa case.")
                              .arg(cite(grille.at(k)));
                return change +
                       QStringLiteral("la réponse %1 de la question %2 est maintenant %3, ")
                           .arg(k + 1)
                           .arg(question, cite(ici.Libelles.at(k))) +
                       ancienne + refaire;
            }
            if (!MemeLibelleOMR(Dessinees.EntetesQuestions.value(i), maintenant.EntetesQuestions.at(i)))
                return change +
                       QStringLiteral("sa mise en page imprime %1 pour la question %2.")
                           .arg(cite(Dessinees.EntetesQuestions.value(i)), question) +
                       refaire;
        } else if (!Dessinees.Complet && entetesLibelles) {
            if (const qsizetype k = ReponseHorsColonne(ici.Libelles, Dessinees.EntetesReponses); k >= 0)
                return change +
                       QStringLiteral("la réponse %1 de la question %2 est maintenant %3, sa mise en page "
                                      "imprime %4.")
                           .arg(k + 1)
                           .arg(question, cite(ici.Libelles.at(k)), cite(Dessinees.EntetesReponses.at(k))) +
                       refaire;
        }
    }
    // Over the answers still read, the headers print what they printed
    // when the table was drawn.
    const QStringList imprimes = EntetesMaintenant(l, tableau, Cases);
    for (qsizetype k = 0; k < Dessinees.EntetesReponses.size(); ++k) {
        const bool lue = std::any_of(l.cases.cbegin(), l.cases.cend(), [k](qint32 n) { return n > k; });
        if (!lue)
            continue;
        const QString imprime = imprimes.value(k);
        if (k >= imprimes.size() || !MemeLibelleOMR(Dessinees.EntetesReponses.at(k), imprime))
            return change +
                   QStringLiteral(
                       "sa mise en page imprime %1 pour la réponse %2, qui s'imprime maintenant %3.")
                       .arg(cite(Dessinees.EntetesReponses.at(k)), QString::number(k + 1), cite(imprime)) +
                   refaire;
    }
    return QString();
}

QStringList TPropAppliOMRDebTableau::ConstruitChaineInitDessin(qint32 LgMax)
{
    auto* tableau = dynamic_cast<TDVDebTableau*>(ObjetDV());
    LignesTableau l = LitLignesTableau(tableau);
    QStringList& lignes = l.lignes;
    const QStringList colonnes = ColonnesDessinees(l);
    const QStringList& largeurs = l.largeurs;
    // Listed in the order the drawing's rows come once it has swapped them
    // or not: it takes them as they stand. One for every box: the drawing
    // reads a count of 0 as all of them.
    const QStringList prereponses = l.EtatsDesCases(QuestionsEnColonnes(), colonnes.size());
    const QStringList entetes = EntetesDesReponses(tableau, colonnes);
    const bool inversion = tableau != nullptr && tableau->InversionLigneColonne;
    const TAffichageTableau format =
        tableau != nullptr ? tableau->FormatTableau : TAffichageTableau::atNormal;

    QStringList s;
    s << QString::number(LgMax) << (tableau != nullptr ? tableau->TitreTab() : QString());
    if (!inversion)
        s << QString::number(lignes.size()) << QString::number(colonnes.size()) << entetes << lignes;
    else
        s << QString::number(colonnes.size()) << QString::number(lignes.size()) << lignes << entetes;
    AjoutePolice(s);
    if (LargUneCol <= 0)
        LargUneCol = 2;
    s << QString::number(LargUneCol) << QStringLiteral("-1") << QString::number(prereponses.size())
      << prereponses << QStringLiteral("0") << DrapeauOMR(Inverse) << DrapeauOMR(LegendeAllCoches);
    if (EspaceEntreLignes < 0 || EspaceEntreLignes > 1000)
        EspaceEntreLignes = 1;
    s << QString::number(EspaceEntreLignes) << DrapeauOMR(AjouterSansRep) << LibelleSansRep;
    s << (tableau != nullptr && tableau->TransparenceLigne ? QStringLiteral("0") : QStringLiteral("1"));
    s << QString::number(qint32(tableau != nullptr ? tableau->CouleurLignePaire : 0xFFFFFF))
      << QString::number(qint32(tableau != nullptr ? tableau->CouleurLigneImpaire : 0xFFFFFF));
    if (format == TAffichageTableau::atEchGraphique) {
        s << QString::number(tableau->ImageGraphique.Count());
        for (int i = 0; i < tableau->ImageGraphique.Count(); ++i)
            s << tableau->ImageGraphique.Strings(i);
    } else
        s << QStringLiteral("0");
    s << QString::number(qint32(tableau != nullptr ? tableau->CouleurTitre : 0));
    s << QString::number(largeurs.size()) << largeurs;
    s << QString::number(LargeurTitre) << DrapeauOMR(FForceRepABCD);
    // What the drawing is drawn for, kept with it from the same reading.
    AjouteChainesReponsesDessinees(s, ReponsesDessineesDe(l, tableau, QuestionsEnColonnes()));
    return s;
}

TReponsesDessinees TPropAppliOMRDebTableau::ReponsesADessiner()
{
    const auto* tableau = dynamic_cast<const TDVDebTableau*>(ObjetDV());
    return ReponsesDessineesDe(LitLignesTableau(tableau), tableau, QuestionsEnColonnes());
}

void TOptionDocOMR::MajPreReponduInTableau(int IdxTab, TObjetDV* LaRep)
{
    auto* reponse = dynamic_cast<TDVReponse*>(LaRep);
    TLDVNode* document = LDVNode();
    if (reponse == nullptr || document == nullptr)
        return;
    TObjetDV* question = reponse->Parent();
    if (question == nullptr)
        return;
    reponse->SetRepondu(!reponse->Repondu());
    if (reponse->Repondu())
        for (int i = 0; i < question->Count(); ++i)
            if (auto* autre = dynamic_cast<TDVReponse*>(question->Fils(i));
                autre != nullptr && autre != reponse)
                autre->SetRepondu(false);
    const int idxQuestion = document->IndexOfDVObjet(question);
    auto* tableau = dynamic_cast<TDVDebTableau*>(document->GetObjetDV(IdxTab));
    auto* jeu =
        tableau != nullptr ? dynamic_cast<TPropAppliOMRDebTableau*>(tableau->PropAppliOMR()) : nullptr;
    if (jeu == nullptr)
        return;
    // The question's place among the rows the drawing has: an inserted
    // text or an open question before it has its row of boxes too.
    const qsizetype rang = LitLignesTableau(tableau).elements.indexOf(question);
    if (rang >= 0)
        jeu->MajRepondu(qint32(rang) + 1, document->IndexOfDVObjet(reponse) - idxQuestion);
}
