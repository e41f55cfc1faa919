/*
 * Holds the metadata settings of a question or answer and converts them to and from the classic
 * definition. AssignFrom rebuilds the fields from classic ones, while AssignTo appends classic
 * fields to a destination. A field may stand for another question's metadata, so AssignTo can pass
 * through that question and come back to this object; `FEnAffectation` ends such a loop. The
 * stream methods share one order: fields, entry kind, answer count, text.
 */
#include "survey/model/tdvmetadatainterface.h"

#include "base/streamio.h"
#include "platform/tclassregistry.h"
#include "questionnaire/tvultarmetadatadefine.h"
#include "survey/model/idimensionstexte.h"
#include "survey/model/tdvmetadataitem.h"
#include "survey/model/tobjetdvbase.h"

namespace {

bool Reste(const TStream& s)
{
    return !s.AtEnd();
}

// Classic metadata type of a text field.
constexpr quint8 TypeDataTexte = 1;
// Field types that stand for something else.
constexpr quint8 TypeDataTailleTexte = 8;
constexpr quint8 TypeDataMetaQuestion = 9;

void AjouteChampVultar(TVultarMetaDataDefine& Dest, quint8 type, quint32 taille)
{
    // Add may yield null, in which case the field is left out.
    if (TVultarMetaDataItem* champ = Dest.Datas().Add()) {
        champ->SetTypeData(type);
        champ->SetTailleData(taille);
    }
}

// Characters per line times lines; nothing for damaged dimensions.
quint32 TailleTexte(const IDimensionsTexte& texte)
{
    // Multiplied in 64 bits so that the range test sees the true product: 80 by 5 gives 400, while
    // 100000 by 50000 exceeds 32 bits and gives 0.
    const qint64 taille = qint64(texte.NbCaracteres()) * texte.NbLignes();
    return taille > 0 && taille <= UINT32_MAX ? quint32(taille) : 0;
}

} // namespace

TDVMetaDataInterface::TDVMetaDataInterface() : FDatas(std::make_unique<TDVMetaDataItems>()) {}

TDVMetaDataInterface::~TDVMetaDataInterface() = default;

void TDVMetaDataInterface::Init()
{
    TObjectWithStream::Init();
    FText.clear();
    FTypeSaisie = TTypeMetaDataSaisie::tmdsLibre;
    FNbReponses = 1;
    FDatas->Clear();
    FDatas->Init();
}

// A null source leaves the object as it is, unlike AssignFrom, which resets it first. The
// write-out flag is not copied because it describes a call in progress.
void TDVMetaDataInterface::Assign(const TDVMetaDataInterface* Source)
{
    if (!Source || Source == this)
        return;
    FDatas->Assign(Source->FDatas.get());
    FTypeSaisie = Source->FTypeSaisie;
    FNbReponses = Source->FNbReponses;
    FText = Source->FText;
}

void TDVMetaDataInterface::LoadStream(TStream& block)
{
    FDatas->LoadFromStream(block);
    // Each value after the fields is read only if bytes remain; a shorter block keeps the current
    // values from there on.
    if (Reste(block))
        FTypeSaisie = static_cast<TTypeMetaDataSaisie>(StreamReadByte(block));
    if (Reste(block))
        FNbReponses = StreamReadInt32(block);
    if (Reste(block))
        StreamReadUnicodeStr(block, FText);
}

void TDVMetaDataInterface::SaveStream(TStream& block)
{
    FDatas->SaveToStream(block);
    StreamWriteByte(block, static_cast<quint8>(FTypeSaisie));
    StreamWriteInt32(block, FNbReponses);
    StreamWriteUnicodeStr(block, FText);
}

void TDVMetaDataInterface::AssignFrom(const TVultarMetaDataDefine* Source)
{
    Init();
    if (!Source)
        return;
    FNbReponses = Source->NbReponses();
    for (int i = 0; i < Source->Datas().Count(); ++i) {
        const TVultarMetaDataItem* champ = Source->Datas().Items(i);
        // Classic fields supply a type and a size only, hence no referenced question.
        FDatas->Add(champ->TypeData(), champ->TailleData(), nullptr);
    }
}

void TDVMetaDataInterface::AssignTo(TVultarMetaDataDefine& Dest) const
{
    // If A refers to B and B back to A, the second call on A returns here and adds nothing.
    if (FEnAffectation)
        return;
    // The destructor lowers the flag on every way out, exceptions included; a flag left raised
    // would make later calls write nothing.
    struct EnAffectation
    {
        bool& drapeau;
        explicit EnAffectation(bool& d) : drapeau(d) { drapeau = true; }
        ~EnAffectation() { drapeau = false; }
    } garde(FEnAffectation);
    Dest.SetNbReponses(FNbReponses);
    for (int i = 0; i < FDatas->Count(); ++i) {
        const TDVMetaDataItem* champ = FDatas->Items(i);
        TObjetDV* question = champ->RefQuestion();
        switch (champ->TypeData()) {
        case TypeDataTailleTexte:
            // The question must be of the text class and also offer the dimensions; failing
            // either, the field itself adds nothing.
            if (InheritsFrom(question, QStringLiteral("TDVTexte")))
                if (const auto* texte = dynamic_cast<const IDimensionsTexte*>(question))
                    AjouteChampVultar(Dest, TypeDataTexte, TailleTexte(*texte));
            break;
        case TypeDataMetaQuestion:
            // The cast also yields null for a field without a question, which is then skipped.
            if (auto* autre = dynamic_cast<TObjetDVBase*>(question); autre && autre->GetIsMetaDataExists())
                autre->AssignMetaDatasTo(Dest);
            break;
        default:
            AjouteChampVultar(Dest, champ->TypeData(), champ->TailleData());
            break;
        }
        // Runs after the switch for every field, even one that added nothing itself. Only this one
        // level is written; automatic fields of automatic fields are not followed.
        for (int j = 0; j < champ->DatasAuto().Count(); ++j) {
            const TDVMetaDataItem* automatique = champ->DatasAuto().Items(j);
            AjouteChampVultar(Dest, automatique->TypeData(), automatique->TailleData());
        }
    }
}

void TDVMetaDataInterface::Actualise(const TInfoObjetDV& Info)
{
    FDatas->Actualise(Info);
}
