#pragma once
// The change notice of one refresh walk of the document: what changed, where,
// how far absolute indexes and classic question numbers move, and what the
// walk has built so far (pages, elements per page break, enclosing
// containers). The document makes one per walk and hands it to every element.
#include "base/tlist3int.h"
#include "platform/tobject.h"
#include "survey/model/tobjinfostructuredv.h"
#include "survey/model/typesobjetdv.h"

#include <QList>
#include <QString>
#include <vector>

class IDocumentDV;
class TObjetDV;
class TRenumerotationQuestions;

// The side files of one question to move from its old classic number to its
// new one once the walk is over (see `DeplaceFichiersAnnexes`).
struct TDeplacementFichiersQuestion
{
    QString Base; // the document file without its extension
    qint32 Ancien = 0;
    qint32 Nouveau = 0;   // 0: the question left
    QString BaseNouvelle; // empty: Base
};

class TInfoObjetDV : public TObject
{
public:
    explicit TInfoObjetDV(IDocumentDV* LNode);
    QString ClassName() const override { return QStringLiteral("TInfoObjetDV"); }
    TInfoObjetDV(const TInfoObjetDV&) = delete;
    TInfoObjetDV& operator=(const TInfoObjetDV&) = delete;

    // Every scalar field and the sender, the structure information and the
    // three lists; the document stays this notice's own.
    void Assign(const TInfoObjetDV& Source);

    // Pages built by the walk: page number (1-based), first absolute index,
    // index of the page break that ends the page (-1 until met).
    TList3Int& ListPages() { return FListPages; }
    const TList3Int& ListPages() const { return FListPages; }
    TObjetDV* SenderObjDV() const { return FSenderObjDV; }
    void SetSenderObjDV(TObjetDV* Value) { FSenderObjDV = Value; }
    qint32 ModifNbDecAbsoluteIndex() const { return FModifNbDecAbsoluteIndex; }
    void SetModifNbDecAbsoluteIndex(qint32 Value) { FModifNbDecAbsoluteIndex = Value; }
    TObjInfoStructureDV& ObjInfoStructureDV() { return FObjInfoStructureDV; }
    const TObjInfoStructureDV& ObjInfoStructureDV() const { return FObjInfoStructureDV; }
    // The kind asked for.
    TTMajQuestionnaire TypeModifOriginal() const { return FTypeModifOriginal; }
    void SetTypeModifOriginal(TTMajQuestionnaire Value) { FTypeModifOriginal = Value; }
    IDocumentDV* LNodeGen() const { return FLNodeGen; }
    qint32 NbQuest() const { return FNbQuest; }
    void SetNbQuest(qint32 Value) { FNbQuest = Value; }
    qint32 ModifPage() const { return FModifPage; }
    void SetModifPage(qint32 Value) { FModifPage = Value; }
    qint32 PageEnCours() const { return FPageEnCours; }
    void SetPageEnCours(qint32 Value) { FPageEnCours = Value; }
    const QString& Fichier() const { return FFichier; }
    void SetFichier(const QString& Value) { FFichier = Value; }
    qint32 AbsoluteIndex() const { return FAbsoluteIndex; }
    void SetAbsoluteIndex(qint32 Value) { FAbsoluteIndex = Value; }
    // Running classic question number of the walk.
    qint32 NoVulQuestion() const { return FNoVulQuestion; }
    void SetNoVulQuestion(qint32 Value) { FNoVulQuestion = Value; }
    // The working kind, which drives question renumbering.
    TTMajQuestionnaire TypeModif() const { return FTypeModif; }
    // The question numbers an edit of the document changed, question by
    // question; every stored question number and reference follows it, and
    // none moves without it. Not owned.
    const TRenumerotationQuestions* Renumerotation() const { return FRenumerotation; }
    void SetRenumerotation(const TRenumerotationQuestions* Value) { FRenumerotation = Value; }
    void SetTypeModif(TTMajQuestionnaire Value) { FTypeModif = Value; }
    // Absolute indexes above this one move by ModifNbDecAbsoluteIndex.
    qint32 ModAbsoluteIndex() const { return FModAbsoluteIndex; }
    void SetModAbsoluteIndex(qint32 Value) { FModAbsoluteIndex = Value; }
    // Elements met since the last page-break-like element, and since the
    // last page break; neither list owns its elements.
    QList<TObjetDV*>& ElementsPageBreak() { return FElementsPageBreak; }
    const QList<TObjetDV*>& ElementsPageBreak() const { return FElementsPageBreak; }
    QList<TObjetDV*>& ElementsSautDePage() { return FElementsSautDePage; }
    const QList<TObjetDV*>& ElementsSautDePage() const { return FElementsSautDePage; }
    // Side files of renumbered questions, moved by the document after the
    // walk so that no move overwrites a file that another still has to take.
    std::vector<TDeplacementFichiersQuestion>& DeplacementsFichiers() { return FDeplacementsFichiers; }
    const std::vector<TDeplacementFichiersQuestion>& DeplacementsFichiers() const
    {
        return FDeplacementsFichiers;
    }

private:
    TList3Int FListPages;
    TObjetDV* FSenderObjDV = nullptr;
    qint32 FModifNbDecAbsoluteIndex = 0;
    TObjInfoStructureDV FObjInfoStructureDV;
    TTMajQuestionnaire FTypeModifOriginal = TTMajQuestionnaire::ttmNone;
    IDocumentDV* FLNodeGen = nullptr;
    qint32 FNbQuest = 0;
    qint32 FModifPage = 0;
    qint32 FPageEnCours = 0;
    QString FFichier;
    qint32 FAbsoluteIndex = -1;
    qint32 FNoVulQuestion = 0;
    TTMajQuestionnaire FTypeModif = TTMajQuestionnaire::ttmNone;
    const TRenumerotationQuestions* FRenumerotation = nullptr;
    qint32 FModAbsoluteIndex = -1;
    QList<TObjetDV*> FElementsPageBreak;
    QList<TObjetDV*> FElementsSautDePage;
    std::vector<TDeplacementFichiersQuestion> FDeplacementsFichiers;
};
