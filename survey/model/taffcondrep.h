#pragma once
// The conditions that one answer of a choice question carries: each looks at
// another question (its answers, a value, or it being left unanswered) and
// shows, hides, requires or allows the answer. Make objects with `New<T>()`.
#include "base/tobjectlistwithstream.h"
#include "base/tobjectwithstream.h"
#include "platform/tstringlist.h"
#include "survey/model/typesobjetdv.h"

class IDocumentDV;
class TInfoObjetDV;
class TObjetDV;

class TAffCondRep : public TObjectWithStream
{
public:
    QString ClassName() const override { return QStringLiteral("TAffCondRep"); }

    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    // Only the source answers are cleared; the other settings stay.
    void Init() override;
    void Assign(const TAffCondRep* Srce);

    // Renumbers the source question by the edit's renumbering, in the
    // numbering of the block the notice is in.
    void Actualise(const TInfoObjetDV& Info);
    // "Contrôle à partir de Q<source> sur la réponse <Reponse>".
    QString GetText(qint32 Reponse) const;

    qint32 NumReponse = 0; // set by the user of the condition; not stored
    bool NonRepondu = false;
    qint32 Source = 0; // classic question number of the source question
    TStringList SrceReponses;
    TTypeAffichage Action = TTypeAffichage::taNone;
    TTypeOperateur Operateur = TTypeOperateur::toEgal;
};

class TLAffCondRep : public TTypedListWithStream<TAffCondRep>
{
public:
    QString ClassName() const override { return QStringLiteral("TLAffCondRep"); }

    using TTypedListWithStream::Add;
    // A new empty condition, appended.
    TAffCondRep* Add();
    // Empties the list, then appends a copy of each source condition.
    void Assign(const TLAffCondRep& Source);
    void Actualise(const TInfoObjetDV& Info);

    // A condition that cannot be read is dropped; the next one is read.
    void LoadItem(TStream& flx) override;
    void SaveItem(int index, TStream& flx) override;
};
