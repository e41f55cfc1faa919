// One answer link: its numbers, its texts and its two record parts.
#include "base/numberfunctions.h"
#include "base/streamframing.h"
#include "base/streamio.h"
#include "base/textfunctions.h"
#include "platform/tmemorystream.h"
#include "platform/tstringlist.h"
#include "survey/document/tldvnode.h"
#include "survey/document/tlistpageliaison.h"
#include "survey/model/operateurs.h"
#include "survey/model/tobjetdv.h"

namespace {

bool ResteOctets(const TStream& s)
{
    return s.Remaining() > 0;
}

// The keywords of the formula texts, by action ordinal.
const char* const MotsCles[] = {"", "DESACTIVE", "COMPULSORY", "ACTIVE", "HIDDEN", "SHOW"};
// Kept in the order of MotsCles, since Ordinal indexes both tables. The accents are why these go
// through fromUtf8.
const char* const Libelles[] = {
    "", "interdire la réponse", "réponse obligatoire", "autoriser la réponse", "Cacher", "Afficher"};
const QString SPage = QStringLiteral("Page");
const QString SAlors = QStringLiteral("Alors");
const QString SElement = QStringLiteral("élément");

// An action outside 0 to 5, which a stored byte can produce, maps to entry 0 and yields empty text
// instead of reading past the tables. FLiaison itself keeps its value.
int Ordinal(TTypeLiaison liaison)
{
    const int i = static_cast<int>(liaison);
    return i >= 0 && i <= 5 ? i : 0;
}

bool CommenceParLettre(const QString& texte, QChar lettre)
{
    return !texte.isEmpty() && texte.front().toUpper() == lettre;
}

// The element bound to classic question `no` in a survey document; none
// for any other document.
TObjetDV* QuestionDuDocument(IDocumentDV* document, qint32 no)
{
    // The cast also gives null for a null document, so callers need no check of their own.
    const auto* ldv = dynamic_cast<const TLDVNode*>(document);
    return ldv ? ldv->GetObjetDV(ldv->IndexOfNoVulQuestion(no, nullptr)) : nullptr;
}

// A value between double quotes loses them; doubled quotes inside become
// single ones.
QString SansGuillemets(const QString& texte)
{
    // The outer pair goes first, then the inner doubles: "a""b" with its quotes becomes a"b.
    QString r = texte;
    if (r.size() >= 2 && r.startsWith(QLatin1Char('"')) && r.endsWith(QLatin1Char('"')))
        r = r.mid(1, r.size() - 2);
    return r.replace(QLatin1String("\"\""), QLatin1String("\""));
}

} // namespace

TLCtrlQuestRep* TLiaisonQuestItem::Critere() const
{
    return FOwner ? FOwner->Critere() : nullptr;
}

void TLiaisonQuestItem::Assign(const TLiaisonQuestItem& Item)
{
    if (&Item == this)
        return;
    // The number getters are not const because they refresh the cached numbers from the bound
    // objects, so copying may update the source item too. FOwner is not copied.
    auto& source = const_cast<TLiaisonQuestItem&>(Item);
    SrceRepInt = Item.SrceRepInt;
    SrceRepTxt = Item.SrceRepTxt;
    FIndexSrce = source.IndexSrce();
    FIndexDest = source.IndexDest();
    FNoPage = source.NoPage();
    FLiaison = Item.FLiaison;
    FTypeOperation = Item.FTypeOperation;
    FIsQuestDest = Item.FIsQuestDest;
    FObjDVSource = Item.FObjDVSource;
    FObjDVDest = Item.FObjDVDest;
}

bool TLiaisonQuestItem::IsEqual(const TLiaisonQuestItem& Item)
{
    auto& autre = const_cast<TLiaisonQuestItem&>(Item);
    return SrceRepInt == Item.SrceRepInt && SrceRepTxt == Item.SrceRepTxt &&
           IndexSrce() == autre.IndexSrce() && IndexDest() == autre.IndexDest() &&
           FLiaison == Item.FLiaison && NoPage() == autre.NoPage() && FTypeOperation == Item.FTypeOperation;
}

qint32 TLiaisonQuestItem::IndexSrce()
{
    MajLiaisonFromObjets();
    return FIndexSrce;
}

qint32 TLiaisonQuestItem::NoPage()
{
    MajLiaisonFromObjets();
    return FNoPage;
}

qint32 TLiaisonQuestItem::IndexDest()
{
    MajLiaisonFromObjets();
    return FIndexDest;
}

// A bound object overrides the stored number, so links follow questions that are renumbered or
// moved. With no object bound, the last stored number stays valid. The page comes from the source
// alone.
void TLiaisonQuestItem::MajLiaisonFromObjets()
{
    if (FObjDVSource) {
        FIndexSrce = FObjDVSource->NoVulQuestion();
        FNoPage = FObjDVSource->NoPage();
    }
    if (FObjDVDest)
        FIndexDest = FIsQuestDest ? FObjDVDest->NoVulQuestion() : FObjDVDest->AbsoluteIndex();
}

// Goes the other way, from stored numbers to objects. Both record parts must be loaded first,
// because FIsQuestDest decides whether FIndexDest is a question number or an element index. A
// document that is not a TLDVNode leaves the bindings as they were.
void TLiaisonQuestItem::MajObjetsFromObjLDV(IDocumentDV* ObjLDV)
{
    const auto* ldv = dynamic_cast<const TLDVNode*>(ObjLDV);
    if (!ldv)
        return;
    // Reads the fields directly: the getters would first overwrite them from the objects still
    // bound.
    FObjDVSource = ldv->GetObjetDV(ldv->SearchNoVulQuestionPage(FIndexSrce, FNoPage));
    if (FIsQuestDest)
        FObjDVDest = ldv->GetObjetDV(ldv->SearchNoVulQuestionPage(FIndexDest, FNoPage));
    else
        FObjDVDest = FIndexDest < 0 || FIndexDest >= ldv->Count() ? nullptr : ldv->GetObjetDV(FIndexDest);
}

QString TLiaisonQuestItem::TexteDestination(bool formule)
{
    const qint32 dest = IndexDest();
    if (FIsQuestDest)
        return QStringLiteral("Q%1").arg(dest);
    // The formula form is a bare number, because Assign accepts only an integer there; the display
    // form puts a word before it.
    return formule ? QString::number(dest) : QStringLiteral("%1 %2").arg(SElement).arg(dest);
}

QString TLiaisonQuestItem::TextFormule()
{
    const QString mot = QString::fromLatin1(MotsCles[Ordinal(FLiaison)]);
    const QString dest = TexteDestination(true);
    // A nonzero answer number selects this form. Source 5, answer 2 and the third action on
    // question 12 give Q5=R2;ACTIVE=Q12.
    if (SrceRepInt != 0)
        return QStringLiteral("Q%1=R%2;%3=%4").arg(IndexSrce()).arg(SrceRepInt).arg(mot, dest);
    // The strings go in through a single arg call, so a %4 inside SrceRepTxt is not taken for a
    // placeholder.
    return QStringLiteral("Q%1%2\"%3\";%4=%5")
        .arg(IndexSrce())
        .arg(GetOperateurTexte(static_cast<quint8>(FTypeOperation)), SrceRepTxt, mot, dest);
}

QString TLiaisonQuestItem::Text()
{
    const QString libelle = QString::fromUtf8(Libelles[Ordinal(FLiaison)]);
    const QString dest = TexteDestination(false);
    if (SrceRepInt != 0)
        return QStringLiteral("%1 %2 - Q%3=R%4 %5 %6 %7")
            .arg(SPage)
            .arg(NoPage())
            .arg(IndexSrce())
            .arg(SrceRepInt)
            .arg(SAlors, libelle, dest);
    return QStringLiteral("%1 %2 - Q%3%4\"%5\" %6 %7 %8")
        .arg(SPage)
        .arg(NoPage())
        .arg(IndexSrce())
        .arg(GetOperateurTexte(static_cast<quint8>(FTypeOperation)), SrceRepTxt, SAlors, libelle, dest);
}

// Parses the form TextFormule writes, with its parts in either order. The result is true only if a
// source part was accepted; an action part is applied even when the result is false.
bool TLiaisonQuestItem::Assign(const QString& Value, IDocumentDV* ObjLDV)
{
    if (Value.isEmpty())
        return false;
    TStringList parties;
    DecoupeChaine(Value, QLatin1Char(';'), parties);
    bool sourceLue = false;
    for (int p = 0; p < parties.Count(); ++p) {
        const QString partie = parties[p];
        const qsizetype egal = partie.indexOf(QLatin1Char('='));
        const QString nom = egal >= 0 ? partie.left(egal) : partie;
        QString valeur = egal >= 0 ? partie.mid(egal + 1) : QString();
        int action = -1;
        // Starts at 1 because entry 0 is empty and would match a part with no name before its
        // equals sign.
        for (int k = 1; k <= 5; ++k)
            if (nom.compare(QLatin1String(MotsCles[k]), Qt::CaseInsensitive) == 0)
                action = k;
        if (action > 0) {
            FLiaison = static_cast<TTypeLiaison>(action);
            FIsQuestDest = CommenceParLettre(valeur, QLatin1Char('Q'));
            if (FIsQuestDest)
                valeur.remove(0, 1);
            qint32 n = 0;
            if (EstEntier(valeur) && LitEntier(valeur, n)) {
                // The number is kept even if no object is found, so IndexDest still returns it.
                FIndexDest = n;
                FObjDVDest =
                    FIsQuestDest ? QuestionDuDocument(ObjLDV, n) : (ObjLDV ? ObjLDV->GetObjetDV(n) : nullptr);
            } else {
                FObjDVDest = nullptr;
            }
            continue;
        }
        if (!CommenceParLettre(partie, QLatin1Char('Q')))
            continue;
        // For Q5=R2 the scan stops at fin 2, giving source number 5 and the rest =R2.
        qsizetype fin = 1;
        while (fin < partie.size() && partie[fin].isDigit())
            ++fin;
        qint32 noSource = 0;
        if (!LitEntier(partie.mid(1, fin - 1), noSource) || noSource <= 0)
            continue;
        // The source must exist in the document. Each rejection in this branch comes before the
        // first field is written, so a refused part leaves the previous source intact.
        TObjetDV* source = QuestionDuDocument(ObjLDV, noSource);
        if (!source)
            continue;
        const QString reste = partie.mid(fin);
        quint8 code = 0;
        // Two characters are tried before one, so that a longer operator is not cut down to its
        // first character.
        qsizetype longueur = 2;
        if (!RecupCodeOperateur(reste.left(2), code)) {
            longueur = 1;
            if (!RecupCodeOperateur(reste.left(1), code))
                continue;
        }
        const QString apres = reste.mid(longueur);
        if (apres.isEmpty())
            continue;
        // An unquoted value starting with R is read as an answer number; a text such as "Rouge"
        // needs its quotes to reach the other branch.
        if (CommenceParLettre(apres, QLatin1Char('R'))) {
            qint32 reponse = 0;
            if (!LitEntier(apres.mid(1), reponse))
                continue;
            SrceRepInt = reponse;
            SrceRepTxt.clear();
        } else {
            SrceRepTxt = SansGuillemets(apres);
            // Zero marks the text form for TextFormule and Text.
            SrceRepInt = 0;
        }
        FObjDVSource = source;
        FIndexSrce = noSource;
        FTypeOperation = static_cast<TTypeOperateur>(code);
        sourceLue = true;
    }
    return sourceLue;
}

// Fields are read in the order SaveToStream1 writes them. A shorter record ends early and leaves
// the later fields at their current values.
void TLiaisonQuestItem::LoadFromStream1(TStream& Flx)
{
    if (ResteOctets(Flx))
        SrceRepInt = StreamReadInt32(Flx);
    if (ResteOctets(Flx))
        StreamReadAnsiStr(Flx, SrceRepTxt);
    if (ResteOctets(Flx))
        FIndexSrce = StreamReadInt32(Flx);
    if (ResteOctets(Flx))
        FIndexDest = StreamReadInt32(Flx);
    // Only the low byte of the integer is kept, so 258 would load as 2.
    if (ResteOctets(Flx))
        FLiaison = static_cast<TTypeLiaison>(static_cast<quint8>(StreamReadInt32(Flx)));
    if (ResteOctets(Flx))
        FNoPage = StreamReadInt32(Flx);
    if (ResteOctets(Flx))
        FTypeOperation = static_cast<TTypeOperateur>(static_cast<quint8>(StreamReadInt32(Flx)));
}

void TLiaisonQuestItem::SaveToStream1(TStream& Flx)
{
    StreamWriteInt32(Flx, SrceRepInt);
    StreamWriteAnsiStr(Flx, SrceRepTxt);
    // Going through the getters writes the current numbers of the bound objects, not those last
    // loaded.
    StreamWriteInt32(Flx, IndexSrce());
    StreamWriteInt32(Flx, IndexDest());
    StreamWriteInt32(Flx, static_cast<qint32>(FLiaison));
    StreamWriteInt32(Flx, NoPage());
    StreamWriteInt32(Flx, static_cast<qint32>(FTypeOperation));
}

void TLiaisonQuestItem::LoadFromStream2(TStream& Flx)
{
    if (!ResteOctets(Flx))
        return;
    // Reading from the extracted block makes the remaining-bytes checks stop at its end, not at
    // the end of Flx.
    TMemoryStream bloc;
    ReadSubBlock(Flx, bloc);
    // The version read is kept apart from FVersion, which is the one saved.
    if (ResteOctets(bloc))
        FVersionLu = StreamReadInt32(bloc);
    if (ResteOctets(bloc))
        FIsQuestDest = StreamReadBool(bloc);
}

void TLiaisonQuestItem::SaveToStream2(TStream& Flx) const
{
    // Version first, then the flag, as LoadFromStream2 expects; the block is completed in memory
    // before being framed.
    TMemoryStream bloc;
    StreamWriteInt32(bloc, FVersion);
    StreamWriteBool(bloc, FIsQuestDest);
    WriteSubBlock(Flx, bloc);
}
