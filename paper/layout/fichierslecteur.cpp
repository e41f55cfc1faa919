#include "paper/layout/fichierslecteur.h"

#include "paper/layout/lignesaur.h"
#include "paper/layout/programmeaur.h"
#include "paper/layout/tcustomomr.h"
#include "paper/layout/tgpagelistconception.h"
#include "paper/layout/toptiondocomr.h"
#include "paper/layout/tpageavecpb.h"
#include "paper/layout/tpropappliomr.h"
#include "paper/layout/tpropappliomrdebtableau.h"
#include "platform/exception.h"
#include "survey/document/tldvnode.h"
#include "survey/elements/tdvdebtableau.h"
#include "survey/elements/tdvfintableau.h"
#include "survey/model/tcstmobjetdv.h"
#include "survey/model/tobjetdvbase.h"
#include "survey/questions/tdvquali.h"
#include "survey/questions/tdvtexte.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

int NbPistesHorloges(const TPageAvecPb& Page)
{
    const qint32 pas = qMax(1, Page.IncY());
    const qint32 limite = Page.TailleVerticalReel() - Page.MargeBas();
    qint32 k = 1;
    while (Page.MargeHaut() + k * pas < limite)
        ++k;
    return k;
}

namespace {

// The classic question a table drawing stands for: the first answer-bearing
// element after its table start, or with Dernier the last one before its
// table end.
qint32 NumVultarTableau(const TDVDebTableau& Debut, bool Dernier = false)
{
    const auto* document = dynamic_cast<const TLDVNode*>(Debut.DocumentDV());
    if (document == nullptr)
        return -1;
    const int i = document->IndexOfDVObjet(&Debut);
    if (i < 0)
        return -1;
    qint32 n = -1;
    for (int j = i + 1; j < document->Count(); ++j) {
        const TObjetDV* e = document->GetObjetDV(j);
        if (dynamic_cast<const TDVFinTableau*>(e) != nullptr)
            break;
        if (const auto* q = dynamic_cast<const TObjetDVBase*>(e)) {
            n = q->NoVulQuestion();
            if (!Dernier)
                break;
        }
    }
    return n;
}

// The classic question number a drawing of the page stands for; a table
// counts as its first question, or its last with Dernier.
qint32 NumVultarDessin(const TCustomOMR& Dessin, bool Dernier)
{
    const auto* element = dynamic_cast<const TCstmObjetDV*>(Dessin.ObjSaisie());
    if (element == nullptr)
        return 0;
    if (Dessin.ClassName() == QStringLiteral("TOMR_GTableau"))
        if (const auto* debut = dynamic_cast<const TDVDebTableau*>(element))
            return NumVultarTableau(*debut, Dernier);
    // The last question is looked for among questions only, as it always
    // was; the first among every element that carries a number.
    if (Dernier && dynamic_cast<const TObjetDVBase*>(element) == nullptr)
        return 0;
    return element->NoVulQuestion();
}

} // namespace

int NumVultarFirst(const TCustomPage& Page, const QHash<qint32, qint32>& Ecrans)
{
    qint32 plusPetit = 9999;
    for (qint32 i = 0; i < Page.EnfantCount(); ++i)
        if (const qint32 n = NumVultarDessin(*Page.GetEnfant(i), false); n > 0)
            plusPetit = qMin(plusPetit, Ecrans.value(n, n));
    return plusPetit == 9999 ? 0 : plusPetit;
}

int NumVultarLast(const TCustomPage& Page, const QHash<qint32, qint32>& Ecrans)
{
    qint32 plusGrand = 0;
    for (qint32 i = 0; i < Page.EnfantCount(); ++i)
        if (const qint32 n = NumVultarDessin(*Page.GetEnfant(i), true); n > 0)
            plusGrand = qMax(plusGrand, Ecrans.value(n, n));
    return plusGrand;
}

namespace {

// The numbers data entry reads the sheets' answers by: the classic file's,
// which keeps in their places the questions the document has no element for.
QHash<qint32, qint32> EcransLecteur(TLDVNode* Document)
{
    return Document != nullptr ? Document->EcransVultarEcrits() : QHash<qint32, qint32>();
}

} // namespace

QString TOptionDocOMR::NomFichierLecteur(const QString& Extension)
{
    const QString document = LDVNode() != nullptr ? LDVNode()->Fichier() : QString();
    if (document.isEmpty())
        return Extension;
    const QFileInfo info(document);
    return QDir(info.path()).filePath(info.completeBaseName() + Extension);
}

QString NomQuestionMessage(qint32 Numero, const QString& Titre)
{
    QString titre = Titre.simplified();
    if (titre.size() > 80)
        titre = titre.left(80) + QChar(0x2026);
    const QString nom = QStringLiteral("« ") + titre + QStringLiteral(" »");
    if (Numero <= 0)
        return nom;
    return QString::number(Numero) + QLatin1Char(' ') + nom;
}

namespace {

// The rank (from 1) of an answer-bearing item among those of its document,
// 0 outside one.
qint32 RangQuestion(const TCstmObjetDV& Element)
{
    const auto* document = dynamic_cast<const TLDVNode*>(Element.DocumentDV());
    if (document == nullptr)
        return 0;
    qint32 rang = 0;
    for (int j = 0; j < document->Count(); ++j) {
        const TObjetDV* e = document->GetObjetDV(j);
        if (dynamic_cast<const TObjetDVBase*>(e) != nullptr)
            ++rang;
        if (e == &Element)
            return dynamic_cast<const TObjetDVBase*>(e) != nullptr ? rang : 0;
    }
    return 0;
}

} // namespace

QString NomQuestionMessage(const TCustomOMR* Dessin)
{
    // A part (a grid, a group of answers) knows its question through the
    // drawings it belongs to.
    for (const TCustomOMR* d = Dessin; d != nullptr; d = d->Pere)
        if (const auto* element = dynamic_cast<const TCstmObjetDV*>(d->ObjSaisie()))
            return NomQuestionMessage(*element, d->TheText());
    return NomQuestionMessage(0, Dessin != nullptr ? Dessin->TheText() : QString());
}

QString NomQuestionMessage(const TCstmObjetDV& Element, const QString& Defaut)
{
    const qint32 numero = Element.NoVulQuestion() > 0 ? Element.NoVulQuestion() : RangQuestion(Element);
    const QString titre = Element.GetLibelle().trimmed();
    return NomQuestionMessage(numero, titre.isEmpty() ? Defaut : titre);
}

namespace {

// The drawing above or below the printable area. Its sides are not held
// to the margins: a closed question's place runs past the right margin by
// its labels' room where no ink goes.
bool HorsZoneImprimable(const TCustomOMR* Dessin, const TPageAvecPb& Page)
{
    return Dessin->Haut() < Page.MargeHaut() || Dessin->Bas() > Page.TailleVerticalReel() - Page.MargeBas();
}

// The reader gives a question its place in the data only for a field it
// reads marks in or a picture it keeps; a table of codes, a barcode's
// setting or nothing at all give it none.
bool DonneUneLecture(const QString& Description)
{
    static const QRegularExpression ligne(QStringLiteral("[\\x{00A4}|\\r\\n]"));
    const QStringList lignes = Description.split(ligne, Qt::SkipEmptyParts);
    return std::any_of(lignes.cbegin(), lignes.cend(), [](const QString& l) {
        const QString t = l.trimmed();
        return t.startsWith(QLatin1String("FIELDXY ")) || t.startsWith(QLatin1String("WRITEC "));
    });
}

// RefusQuestionSansLecture, the drawing's reader description given. With
// Presentation, a question whose presentation prints nothing the reader
// reads (a number in rectangles, a date in boxes) is refused too: the
// layout keeps such a drawing on its page, where the designer sees it, and
// the reader files and the print refuse it.
QString RefusSansLecture(const TCustomOMR& Dessin, const QString& Description, bool Presentation)
{
    const auto* question = dynamic_cast<const TObjetDVBase*>(Dessin.ObjSaisie());
    if (question == nullptr)
        return QString();
    const QString nom = NomQuestionMessage(&Dessin);
    const bool lue = DonneUneLecture(Description);
    const auto sansLecture = [&nom](const QString& Raison, const QString& Remede) {
        return QStringLiteral("La question %1 %2 : rien ne serait lu pour elle, et le lecteur lirait les "
                              "marques des questions suivantes pour celles d'avant. %3, puis refaites la "
                              "mise en page.")
            .arg(nom, Raison, Remede);
    };
    const auto* fermee = dynamic_cast<const TDVQuali*>(question);
    if (fermee != nullptr && fermee->NbReponsesReelles() == 0) {
        if (lue)
            return QStringLiteral(
                       "La question %1 a changé depuis sa mise en page : elle n'a plus aucune réponse, ses "
                       "cases seraient lues pour des réponses qu'elle n'a pas. Rendez-lui ses réponses, puis "
                       "refaites la mise en page.")
                .arg(nom);
        return sansLecture(QStringLiteral("n'a aucune réponse à marquer"),
                           QStringLiteral("Donnez-lui ses réponses"));
    }
    if (lue)
        return QString();
    const auto* texte = dynamic_cast<const TDVTexte*>(question);
    if (texte != nullptr && texte->NbCaracteres() < 1)
        return sansLecture(QStringLiteral("n'a aucun caractère à écrire"),
                           QStringLiteral("Donnez-lui un nombre de caractères"));
    if (!Presentation)
        return QString();
    return sansLecture(QStringLiteral("n'a sur le papier rien que le lecteur lise"),
                       QStringLiteral("Donnez-lui une présentation que le lecteur lit (des cases, un "
                                      "peigne)"));
}

} // namespace

QString RefusQuestionSansLecture(TCustomOMR& Dessin)
{
    QString description;
    try {
        description = Dessin.DonneAUR1();
    } catch (const Exception&) {
        return QString();
    }
    return RefusSansLecture(Dessin, description, false);
}

TQuestionNonDessinee QuestionLaisseeDeCote(TPropAppliOMR* Jeu, const QString& Refus, bool SansLecture)
{
    TQuestionNonDessinee q;
    q.Jeu = Jeu;
    if (Jeu != nullptr)
        q.Vie = Jeu->Vie();
    q.Refus = Refus;
    q.SansLecture = SansLecture;
    return q;
}

QString RefusQuestionLaisseeDeCote(const TQuestionNonDessinee& Question)
{
    if (Question.Jeu == nullptr)
        return Question.Refus;
    if (Question.Vie.expired())
        return QString();
    const TObjetDV* element = Question.Jeu->ObjetDV();
    if (element == nullptr)
        return QString();
    if (!Question.SansLecture)
        return Question.Refus;
    // The reasons RefusSansLecture gives a question being laid out: while
    // the one given still holds, so does its remedy.
    const auto* fermee = dynamic_cast<const TDVQuali*>(element);
    const auto* texte = dynamic_cast<const TDVTexte*>(element);
    if ((fermee != nullptr && fermee->NbReponsesReelles() == 0) ||
        (texte != nullptr && texte->NbCaracteres() < 1))
        return Question.Refus;
    return QStringLiteral("La question %1 n'est pas sur la mise en page : elle a été laissée de côté quand le "
                          "lecteur n'aurait rien lu d'elle, et le formulaire serait lu sans elle. Refaites la "
                          "mise en page.")
        .arg(NomQuestionMessage(*element));
}

QString DefautDeLecture(const TPageAvecPb& Page, qint32 Index)
{
    // A question the layout could not draw leaves the form without it.
    for (const TQuestionNonDessinee& q : Page.FQuestionsNonDessinees)
        if (const QString refus = RefusQuestionLaisseeDeCote(q); !refus.isEmpty())
            return refus;
    const qint32 pistes = NbPistesHorloges(Page);
    // The reader's columns: 1 to NbMarque on a front page, from 51 on a
    // back page.
    const qint32 premiereColonne = Page.recto ? 1 : 51;
    const qint32 derniereColonne = premiereColonne + Page.NbMarque() - 1;
    for (qint32 i = 0; i < Page.EnfantCount(); ++i) {
        TCustomOMR* d = Page.GetEnfant(i);
        // A description the reader cannot be given (more answers than
        // codes, a range of years it cannot code) leaves the whole form
        // unread, not only its program.
        QString description;
        try {
            description = d->DonneAUR1();
        } catch (const Exception& e) {
            return e.Message();
        }
        if (const QString refus = RefusSansLecture(*d, description, true); !refus.isEmpty())
            return refus;
        QList<TCustomOMR*> cases;
        d->DonneLesRectAUR(cases);
        bool dehors = false, horsColonnes = false;
        for (const TCustomOMR* c : cases) {
            const qint32 ligne = c->DonneAURY(false);
            const qint32 colonne = c->DonneAURX();
            dehors = dehors || ligne < 1 || ligne > pistes;
            horsColonnes = horsColonnes || colonne < premiereColonne || colonne > derniereColonne;
        }
        if (dehors || HorsZoneImprimable(d, Page))
            return QStringLiteral(
                       "La question %1 ne tient pas sur la page %2 : ses réponses dépassent le bas de "
                       "la feuille.")
                .arg(NomQuestionMessage(d))
                .arg(Index + 1);
        // A box right of the first column lies under the clock band, one
        // left of the last beyond what the reader reads: either would be
        // read where the sheet has nothing.
        if (horsColonnes)
            return QStringLiteral(
                       "La question %1 ne tient pas sur la page %2 : ses réponses sortent des colonnes "
                       "que le lecteur lit.")
                .arg(NomQuestionMessage(d))
                .arg(Index + 1);
    }
    return QString();
}

QString DefautDeLecture(const TGPageListConception& Pages)
{
    for (qint32 p = 0; p < Pages.Count(); ++p)
        if (const QString defaut = DefautDeLecture(*Pages.DonnePageIdx(p), p); !defaut.isEmpty())
            return defaut;
    return QString();
}

namespace {

// Why a table of the document that the paper form shows cannot be read: a
// row that does not stand in its grid, or a question of its range it
// leaves off, however the pages were laid out (the layout refuses to draw
// such a table, so the pages alone may not show it); a drawn table is
// judged by what it was drawn for. Empty when every table can be read.
QString RefusTableauDuDocument(TLDVNode* Document)
{
    if (Document == nullptr)
        return QString();
    for (int i = 0; i < Document->Count(); ++i) {
        TObjetDV* e = Document->GetObjetDV(i);
        if (dynamic_cast<const TDVDebTableau*>(e) == nullptr)
            continue;
        auto* jeu = dynamic_cast<TPropAppliOMRDebTableau*>(e->PropAppliOMR());
        if (jeu == nullptr || jeu->HorsFormulaire())
            continue;
        const auto* dessin = dynamic_cast<const ITableauDessine*>(jeu->ObjetDessin());
        if (const QString refus = dessin != nullptr ? dessin->RefusLecture() : jeu->LigneHorsGrille();
            !refus.isEmpty())
            return refus;
    }
    return QString();
}

// One check before any of the three files is written: a drawing past the
// printable area or a box outside the clock tracks would be read where
// the sheet has nothing, a question with more answers than codes cannot
// be read at all, and a table that cannot be drawn would be missing from
// the form, so all three are refused alike.
void VerifieCasesDansLesPistes(const TGPageListConception& Pages, TLDVNode* Document)
{
    QString defaut = DefautDeLecture(Pages);
    if (defaut.isEmpty())
        defaut = RefusTableauDuDocument(Document);
    if (!defaut.isEmpty())
        throw Exception(defaut + QStringLiteral(" Les fichiers du lecteur ne peuvent pas être écrits."));
}

QString NomCourtDocument(TLDVNode* Document)
{
    return Document != nullptr && !Document->Fichier().isEmpty()
               ? QFileInfo(Document->Fichier()).completeBaseName()
               : QString();
}

} // namespace

void TOptionDocOMR::GenereAUR(TGPageListConception* ConteneurDePage, bool Numeros)
{
    if (ConteneurDePage == nullptr || ConteneurDePage->Count() == 0)
        return;
    VerifieCasesDansLesPistes(*ConteneurDePage, LDVNode());
    const QHash<qint32, qint32> ecrans = EcransLecteur(LDVNode());
    QList<QStringList> pages;
    QList<qint32> premieres;
    for (qint32 p = 0; p < ConteneurDePage->Count(); ++p) {
        const TPageAvecPb* page = ConteneurDePage->DonnePageIdx(p);
        QStringList descriptions;
        for (qint32 i = 0; i < page->EnfantCount(); ++i)
            descriptions << page->GetEnfant(i)->DonneAUR1();
        pages << descriptions;
        premieres << NumVultarFirst(*page, ecrans);
    }
    QStringList lignes;
    ConstruitProgrammeAUR(lignes, pages, FOptionsOMR.RectoVerso,
                          NbPistesHorloges(*ConteneurDePage->DonnePageIdx(0)), NomCourtDocument(LDVNode()),
                          Numeros);
    FinProgrammeAUR(lignes, ConteneurDePage->RectoVerso(), premieres,
                    NumVultarLast(*ConteneurDePage->DonnePageIdx(ConteneurDePage->Count() - 1), ecrans));
    EcritLignesReader(NomFichierLecteur(QStringLiteral(".AUR")), lignes);
}

void TOptionDocOMR::GenereMAX(TGPageListConception* ConteneurDePage, bool Numeros)
{
    if (ConteneurDePage == nullptr || ConteneurDePage->Count() == 0)
        return;
    VerifieCasesDansLesPistes(*ConteneurDePage, LDVNode());
    const QHash<qint32, qint32> ecrans = EcransLecteur(LDVNode());
    QStringList lignes{QStringLiteral("MD(CONFIG)")};
    const QString nom = NomCourtDocument(LDVNode());
    lignes << (nom.isEmpty() ? QStringLiteral("@MAXOMR") : QStringLiteral("@") + nom.left(8));
    lignes << QStringLiteral("READACK=\"/\"") << QStringLiteral("DATAACK=\"#\" $D \"/\"")
           << QStringLiteral("SYSERROR=\"E:\" $E") << QStringLiteral("END");
    if (FOptionsOMR.RectoVerso)
        lignes << QStringLiteral(";RECTOVERSO=TRUE");
    const TPageAvecPb* premiere = ConteneurDePage->DonnePageIdx(0);
    const qint32 horloges = NbPistesHorloges(*premiere);
    if (premiere->FAffNumPage)
        lignes << QStringLiteral(";PAGE=S1(1,4,%1,1);8/4/2/1").arg(horloges);
    if (Numeros)
        lignes << QStringLiteral(
                      ";1=0;S1(19,16,%1,1);32768/16384/8192/4096/2048/1024/512/256/128/64/32/16/8/4/2/1")
                      .arg(horloges);
    for (qint32 p = 0; p < ConteneurDePage->Count(); ++p) {
        const TPageAvecPb* page = ConteneurDePage->DonnePageIdx(p);
        for (qint32 i = 0; i < page->EnfantCount(); ++i) {
            TCustomOMR* d = page->GetEnfant(i);
            const QString texte = d->DonneMAX().trimmed();
            if (texte.isEmpty())
                continue;
            const auto* element = dynamic_cast<const TCstmObjetDV*>(d->ObjSaisie());
            const qint32 numero = element != nullptr ? element->NoVulQuestion() : 0;
            lignes << QStringLiteral(";%1=%2;%3").arg(p + 1).arg(numero > 0 ? ecrans.value(numero, numero) : numero).arg(texte);
        }
    }
    EcritLignesReader(NomFichierLecteur(QStringLiteral(".MAX")), lignes);
}

void TOptionDocOMR::GenereSCA(bool Numerote)
{
    if (ConteneurDesPages == nullptr)
        return;
    VerifieCasesDansLesPistes(*ConteneurDesPages, LDVNode());
    QStringList lignes;
    ConteneurDesPages->DonneSCA(lignes, Numerote);
    EcritLignesReader(NomFichierLecteur(QStringLiteral(".SCA")), lignes);
}
