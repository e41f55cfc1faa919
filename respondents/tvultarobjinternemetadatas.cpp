/*
 * Stores metadata values in a side store, one record per value, under a key made of respondent,
 * question and response number. Several records may share a key, and together they form one list:
 * SetAsDatas writes it item by item and GetAsDatas rebuilds it in record order. Each item carries
 * its record number as user data, so saving a list that was read rewrites its records instead of
 * appending new ones. GetTexte and SetTexte handle the value column as text for a single key.
 * CreerFichier lays out the columns that the other methods expect, and the public operations hold
 * the store's lock while they run.
 */
#include "respondents/tvultarobjinternemetadatas.h"

#include "base/tunentier.h"
#include "platform/tmemorystream.h"
#include "platform/winpath.h"
#include "questionnaire/questiontypes.h"
#include "questionnaire/tvultardata.h"
#include "questionnaire/tvultarguid.h"
#include "questionnaire/tvultarmetadata.h"
#include "questionnaire/tvultarmetadatadefine.h"
#include "questionnaire/tvultarmetadataitem.h"
#include "questionnaire/tvultarmetadataobject.h"
#include "questionnaire/tvultarparam.h"
#include "respondents/tvultarsaisie.h"

#include <algorithm>
#include <QFile>

namespace {

std::unique_ptr<TVultarQuestion> Colonne(std::unique_ptr<TVultarQuestion> q, const QString& titre)
{
    q->Init();
    q->FTitre.Add(titre);
    return q;
}

std::unique_ptr<TVultarQuestion> ColonneMeta(const QString& titre, quint8 type, quint32 taille)
{
    auto q = std::make_unique<TVultarMetaData>();
    q->Init();
    q->Data().SetTypeData(type);
    q->Data().SetTailleData(taille);
    q->FTitre.Add(titre);
    return q;
}

// All values share one column, so the widest declaration counts: a question of 20 with responses
// of 8 and 64 gives 64.
quint32 MaxDeclare(TVultarQuestion& q)
{
    quint32 w = q.QuestionData()->Definition().MaxDataSize();
    TVultarMetaDataObjectList& reponses = *q.ReponsesData();
    for (int i = 0; i < reponses.Count(); ++i)
        w = qMax(w, reponses.Items(i)->Definition().MaxDataSize());
    return w;
}

// The record number a stored item carries, 0 for an item the store never saw.
qint32 NumeroFiche(const TVultarMetaDataItem& item)
{
    // Missing user data, or user data of another type, fails the cast and gives 0, which
    // SetAsDatas treats as not stored yet.
    auto* n = dynamic_cast<TUnEntier*>(item.UserData().get());
    return n ? n->Entier() : 0;
}

} // namespace

TVultarObjInterneMetaDatas::TVultarObjInterneMetaDatas(TObject* aOwner) : TVultarObjInterneCustom(aOwner)
{
    Preparer();
}

// Must match what CleCourante builds from the key columns, with the same order and separator, or
// stored records would not be found. Response 3 gives a key ending in "|3".
QString TVultarObjInterneMetaDatas::Cle(const TGUID& IdIndividu, const TGUID& IdQuestion, qint32 NumReponse)
{
    return QStringLiteral("%1|%2|%3").arg(IdIndividu.ToString(), IdQuestion.ToString()).arg(NumReponse);
}

// The count is tested first, so the columns are only looked up when there are at least four;
// further columns are accepted. RemplirCle relies on these type checks for its static casts.
void TVultarObjInterneMetaDatas::VerifierStructure()
{
    const bool valide = FParam->NbQuestionsAffichage() >= 4 &&
                        dynamic_cast<TVultarGUID*>(FParam->GetQuestion(FDefaultChampIdIndiv)) &&
                        dynamic_cast<TVultarGUID*>(FParam->GetQuestion(FDefaultChampIdQuestion)) &&
                        dynamic_cast<TVultarMetaData*>(FParam->GetQuestion(FDefaultChampReponse)) &&
                        dynamic_cast<TVultarMetaData*>(FParam->GetQuestion(FDefaultChampStream));
    if (!valide)
        throw EObjInterne(MessageEndommage().arg(Fichier()));
}

// Null while the structure is closed; callers then return without reading or writing a value.
TVultarMetaData* TVultarObjInterneMetaDatas::ColonneValeur()
{
    return FParam->EstOuvert() ? dynamic_cast<TVultarMetaData*>(FParam->GetQuestion(FDefaultChampStream))
                               : nullptr;
}

void TVultarObjInterneMetaDatas::ConstruireIndex()
{
    ConstruireIndexSur(FDefaultChampIndexes);
}

// The whole questionnaire is reset first, so callers must fill the value column after this call,
// not before.
void TVultarObjInterneMetaDatas::RemplirCle(const TGUID& IdIndividu, const TGUID& IdQuestion,
                                            qint32 NumReponse)
{
    FParam->RAZTotal();
    static_cast<TVultarGUID*>(FParam->GetQuestion(FDefaultChampIdIndiv))->SetGUID(IdIndividu);
    static_cast<TVultarGUID*>(FParam->GetQuestion(FDefaultChampIdQuestion))->SetGUID(IdQuestion);
    auto* reponse = static_cast<TVultarMetaData*>(FParam->GetQuestion(FDefaultChampReponse));
    reponse->ValData()->SetAsInteger(NumReponse);
    reponse->SetTypeRep(StatutRep::Indetermine);
}

// ---- texts --------------------------------------------------------------------------

QString TVultarObjInterneMetaDatas::GetTexte(const QString& Cle)
{
    std::lock_guard verrou(SectCrit);
    if (Cle.isEmpty())
        return QString();
    // A successful search also reads the record, so the value column below holds the text for this
    // key.
    if (Recherche(Cle, FDefaultChampIndexes) == -1)
        return QString();
    return FParam->GetQuestion(FDefaultChampStream)->GetAsString();
}

void TVultarObjInterneMetaDatas::SetTexte(const QString& Cle, const QString& Texte)
{
    std::lock_guard verrou(SectCrit);
    TVultarMetaData* valeur = ColonneValeur();
    if (Cle.isEmpty() || !valeur)
        return;
    qint32 place = -1;
    // When the current record already has this key, the search is skipped. Either way the found
    // record is loaded, which the comparison with the stored text needs.
    if (FSaisie->Ouvert() && FSaisie->Individu() >= 1 &&
        CleCourante(FDefaultChampIndexes).compare(Cle, Qt::CaseInsensitive) == 0)
        place = FSaisie->Individu();
    else
        place = Recherche(Cle, FDefaultChampIndexes);
    if (place != -1 && valeur->GetAsString() == Texte)
        return;
    if (place != -1) {
        // Only the value changes: the key columns still hold what was read from this record, so
        // the index needs no update.
        valeur->SetString(Texte);
        EcrireFiche(place);
        return;
    }
    // A missing part reads as empty text, so a key without a third part gets response number 0.
    const QStringList parties = Cle.split(u'|');
    TGUID indiv, question;
    TGUID::FromString(parties.value(0), indiv);
    TGUID::FromString(parties.value(1), question);
    RemplirCle(indiv, question, parties.value(2).toInt());
    valeur->SetString(Texte);
    valeur->SetTypeRep(StatutRep::Indetermine);
    // The key is indexed only once the record has reached the file; a read-only store adds
    // neither.
    if (EcrireFiche(-1))
        AjouterCle(-1, Cle, Texte);
}

// ---- values -----------------------------------------------------------------------

void TVultarObjInterneMetaDatas::SetAsDatas(const TGUID& IdIndividu, const TGUID& IdQuestion,
                                            qint32 NumReponse, TVultarListMetaDataItems& Datas)
{
    std::lock_guard verrou(SectCrit);
    // Unless the store is read-only, the data file must be open for writing before any record is
    // touched.
    if (!FReadOnly && (!FSaisie->Ouvert() || FSaisie->ReadOnly()))
        OpenForWrite();
    TVultarMetaData* valeur = ColonneValeur();
    if (!valeur)
        return;
    const QString cle = Cle(IdIndividu, IdQuestion, NumReponse);
    for (int i = 0; i < Datas.Count(); ++i) {
        TVultarMetaDataItem& item = *Datas.Items(i);
        const qint32 numero = NumeroFiche(item);
        qint32 place = -1;
        // Only a record that still holds this key is rewritten: an item
        // copied from another question or respondent keeps a number that is
        // not its own.
        if (numero > 0 && numero <= NombreFiches()) {
            // Reading the record also loads its key columns, so a rewrite needs only a new value.
            // If the key differs, RemplirCle clears what was loaded and starts a new record.
            LireFiche(numero);
            if (CleCourante(FDefaultChampIndexes).compare(cle, Qt::CaseInsensitive) == 0)
                place = numero;
        }
        if (place == -1)
            RemplirCle(IdIndividu, IdQuestion, NumReponse);
        valeur->SetValData(*item.ValData());
        valeur->SetTypeRep(StatutRep::Indetermine);
        // Bytes past the column's size would be cut and could not be read
        // back: refused before the record is written.
        if (auto* flux = dynamic_cast<TVultarDataStream*>(valeur->ValData());
            flux && flux->TailleStream() > 0 && flux->Stream().Size() > flux->TailleStream())
            throw EObjInterne(QStringLiteral("Valeur trop grande pour le fichier %1").arg(Fichier()));
        // The size test above uses the column's own limit: with 64, a stream of 64 bytes passes
        // and one of 65 throws. Items earlier in the list are already written by then.
        if (place != -1) {
            EcrireFiche(place);
        } else if (EcrireFiche(-1)) {
            const qint32 n = FSaisie->NombreIndividu();
            // Added directly rather than through AjouterCle, which would skip a key already
            // present. Three new items in a store of ten records become 11, 12 and 13 under the
            // same key.
            FListIndiv.Add(cle, new TUnEntier(n));
            // With its number remembered, the item is rewritten in place at the next save.
            item.SetUserData(std::make_shared<TUnEntier>(n));
        }
    }
}

void TVultarObjInterneMetaDatas::GetAsDatas(const TGUID& IdIndividu, const TGUID& IdQuestion,
                                            qint32 NumReponse, TVultarListMetaDataItems& Datas)
{
    // Locked like the writers: reading moves the data file's current record.
    std::lock_guard verrou(SectCrit);
    std::vector<qint32> numeros =
        RechercheIndividus(Cle(IdIndividu, IdQuestion, NumReponse), FDefaultChampIndexes);
    // Records are appended in the order of the list: their numbers give it
    // back, whatever order the index keeps equal keys in.
    std::sort(numeros.begin(), numeros.end());
    // Cleared only after the search, so a search that throws leaves the caller's list as it was.
    Datas.Clear();
    for (qint32 n : numeros) {
        // The index search gives -1 for an entry without a record number.
        if (n == -1)
            continue;
        LireFiche(n);
        TVultarMetaData* valeur = ColonneValeur();
        if (!valeur)
            return;
        TVultarMetaDataItem* item = Datas.Add();
        item->SetUserData(std::make_shared<TUnEntier>(n));
        try {
            // A stream column carries its own type. Plain stream content is copied as bytes; other
            // types are converted from those bytes into the item's typed value.
            if (auto* flux = dynamic_cast<TVultarDataStream*>(valeur->ValData())) {
                item->SetTypeData(flux->TypeStream());
                if (flux->TypeStream() == VultarDataType::Flux) {
                    // A negative size is raised to 0 before the cast, since -1 as unsigned would
                    // become 4294967295.
                    item->SetTailleData(quint32(qMax(flux->TailleStream(), 0)));
                    item->ValData()->Assign(*flux);
                } else {
                    item->SetTailleData(0);
                    flux->AssignTo(*item->ValData());
                    // A free-length text keeps the length its bytes say.
                    if (auto* v = dynamic_cast<TVultarDataVariant*>(item->ValData()))
                        item->SetTailleData(quint32(qMax(v->TailleData(), 0)));
                }
            } else {
                // A value column that holds no stream gives the item its declared type and size.
                item->SetTypeData(valeur->Data().TypeData());
                item->SetTailleData(valeur->Data().TailleData());
                item->SetValData(*valeur->ValData());
            }
        } catch (const EObjInterne&) {
            // Already in the store's own form, so it passes unchanged instead of being wrapped a
            // second time.
            throw;
        } catch (const Exception& e) {
            throw EObjInterne(MessageEndommage().arg(FSaisie->NomComplet()) + QStringLiteral(" (") +
                              e.Message() + u')');
        }
    }
}

// ---- structure file -------------------------------------------------------------

bool TVultarObjInterneMetaDatas::CreerFichier()
{
    std::lock_guard verrou(SectCrit);
    // Must live until the widths have been read, because owner may point to the copy it holds.
    std::unique_ptr<TvultarParam> temporaire;
    TvultarParam* owner = RecommencerStructure(temporaire);
    if (!owner)
        return false;
    quint32 largeur = 0;
    // The value column takes the widest need of the whole questionnaire: widths of 0, 20 and 300
    // give 300.
    for (qint32 i = 1; i <= owner->NbQuestionsAffichage(); ++i)
        if (TVultarQuestion* q = owner->GetQuestion(i))
            largeur = qMax(largeur, MaxDeclare(*q));
    // No question declares any size, so the store is not needed and no structure is written.
    if (largeur == 0)
        return false;

    TvultarParam structure;
    structure.SetAutoCreateFichierExterne(false);
    // These columns must agree in order and type with what VerifierStructure checks, otherwise the
    // next Open refuses the file.
    structure.AjouteVraiChamps(Colonne(std::make_unique<TVultarGUID>(), QStringLiteral("Indiv")));
    structure.AjouteVraiChamps(Colonne(std::make_unique<TVultarGUID>(), QStringLiteral("Question")));
    structure.AjouteVraiChamps(ColonneMeta(QStringLiteral("Response"), VultarDataType::Entier, 0));
    structure.AjouteVraiChamps(ColonneMeta(QStringLiteral("Data"), VultarDataType::Flux, largeur));
    // Identifier and metadata columns exist only in the stream layout.
    const quint8 version = qMax(owner->Version(), TvultarParam::VersionCourante);
    return SauverStructure(structure, version);
}
