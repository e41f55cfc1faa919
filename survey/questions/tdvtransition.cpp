/*
 * Keeps the settings of a transition screen and moves them between their forms: the document
 * stream, the classic question with its TStxTransition part, and another question of the same
 * type. The three file names are held as stored and resolved through the document each time a
 * getter is called. Saving and conversion use the stored names, while attachment and copying use
 * the resolved ones. FSaisieAffichage goes through the stream and the copy but has no place in the
 * classic form, so a round trip through that form does not carry it.
 */
#include "survey/questions/tdvtransition.h"

#include "base/streamio.h"
#include "questionnaire/tstxtransition.h"
#include "questionnaire/tvultarquali.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/reresolutionreferences.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/questions/formequestion.h"
#include "survey/questions/mappagequestions.h"
#include "survey/questions/textesquestions.h"

// The order of these writes is the file format, since nothing in the stream names the fields.
// LoadStream has to read the same types in the same order, after the base class part; moving or
// inserting one field on one side only would shift all those that follow.
void TDVTransition::SaveStream(TStream& Flx)
{
    TObjetDVBase::SaveStream(Flx);
    StreamWriteAnsiStr(Flx, FFichierText);
    StreamWriteAnsiStr(Flx, FFichierImage);
    StreamWriteAnsiStr(Flx, FFichierMultimedia);
    StreamWriteInt32(Flx, FTempsMini);
    StreamWriteInt32(Flx, FTempsMaxi);
    StreamWriteInt32(Flx, FTypeQuit);
    StreamWriteInt32(Flx, FQNext);
    StreamWriteBool(Flx, FImprimable);
    StreamWriteBool(Flx, FVisibleRet);
    StreamWriteBool(Flx, FBtnSuivant);
    StreamWriteBool(Flx, FBtnPrecedent);
    StreamWriteInt32(Flx, FSaisieAffichage);
}

void TDVTransition::LoadStream(TStream& Flx)
{
    TObjetDVBase::LoadStream(Flx);
    TLecteurChampsQuestion l(Flx);
    l.Ansi(FFichierText);
    l.Ansi(FFichierImage);
    l.Ansi(FFichierMultimedia);
    l.Int32(FTempsMini);
    l.Int32(FTempsMaxi);
    l.Int32(FTypeQuit);
    l.Int32(FQNext);
    l.Bool(FImprimable);
    l.Bool(FVisibleRet);
    l.Bool(FBtnSuivant);
    l.Bool(FBtnPrecedent);
    l.Int32(FSaisieAffichage);
}

TStringList& TDVTransition::GetInformations()
{
    TStringList& lignes = TObjetDVBase::GetInformations();
    lignes.Add(LigneTypeQuestion(*this, STypeTransition));
    return lignes;
}

QString TDVTransition::GetTypeObjet() const
{
    return STypeTransition;
}

// The caller receives a bare pointer and owns it. Until the release on the last line both objects
// are held by unique_ptr, so an exception on the way leaks nothing. The classic question has no
// answers of its own, and all the screen settings sit in the part added at position 0.
TVultarQuestion* TDVTransition::GetVultarQuestion() const
{
    auto question = std::make_unique<TvultarQuali>();
    MetTitreVultarLibelle(*this, *question);
    question->NbrRep = 0;
    question->Enrichie = true;
    question->rotation = true;
    question->classement = true;
    question->Ordonne = true;
    auto ecran = std::make_unique<TStxTransition>();
    ecran->FichierText = FFichierText;
    ecran->FichierImage = FFichierImage;
    ecran->FichierMultimedia = FFichierMultimedia;
    ecran->TempsMini = FTempsMini;
    ecran->TempsMaxi = FTempsMaxi;
    ecran->TypeQuit = FTypeQuit;
    ecran->QNext = FQNext;
    ecran->Imprimable = FImprimable;
    ecran->VisibleRet = FVisibleRet;
    ecran->BtnSuivant = FBtnSuivant;
    ecran->BtnPrecedent = FBtnPrecedent;
    question->AjouteStx(0, std::move(ecran));
    return question.release();
}

bool TDVTransition::SetVultarQuestion(TVultarQuestion* TVQ)
{
    // Null counts as success and leaves this question untouched.
    if (!TVQ)
        return true;
    const TStringList& titre = TVQ->FTitre;
    // A one-line title is taken as the bare string, without the line breaks that come with the
    // joined text.
    SetLibelle(titre.Count() == 1 ? titre.Strings(0) : titre.Text());
    // A classic question without a transition part gives only its label; the screen settings then
    // keep their present values.
    if (const TStxTransition* ecran = TVQ->VoirTransition()) {
        FFichierText = ecran->FichierText;
        FFichierImage = ecran->FichierImage;
        FFichierMultimedia = ecran->FichierMultimedia;
        FTempsMini = ecran->TempsMini;
        FTempsMaxi = ecran->TempsMaxi;
        FTypeQuit = ecran->TypeQuit;
        FQNext = ecran->QNext;
        FImprimable = ecran->Imprimable;
        FVisibleRet = ecran->VisibleRet;
        FBtnSuivant = ecran->BtnSuivant;
        FBtnPrecedent = ecran->BtnPrecedent;
    }
    return true;
}

// These values repeat the initial ones in the class declaration, so a question that is reset
// matches a new one. Change a default in both places.
void TDVTransition::Init(const QString& Fld)
{
    TObjetDVBase::Init(Fld);
    FFichierText.clear();
    FFichierImage.clear();
    FFichierMultimedia.clear();
    FTempsMini = 0;
    FTempsMaxi = 999;
    FTypeQuit = 1;
    FQNext = 0;
    FImprimable = false;
    FVisibleRet = true;
    FBtnSuivant = false;
    FBtnPrecedent = false;
    FSaisieAffichage = 0;
    FState = TChampsStringState::ssInvisible;
}

void TDVTransition::GetFichierAttached(TStringList& TSL)
{
    TObjetDVBase::GetFichierAttached(TSL);
    // The getters are used here rather than the fields, so the list receives resolved paths.
    for (const QString& fichier : {FichierText(), FichierImage(), FichierMultimedia()})
        AjouteFichierQuestion(TSL, fichier);
}

// Unlike the getters, this overwrites the stored names with those of the active language, so the
// next save writes the new ones. The result is the base class's own and does not reflect the three
// files.
int TDVTransition::ChangeLangueReference(qint32 LangueID)
{
    const int resultat = TObjetDVBase::ChangeLangueReference(LangueID);
    const IDocumentDV* document = DocumentDV();
    FFichierText = GetCheminFichierLangueActive(document, FFichierText);
    FFichierImage = GetCheminFichierLangueActive(document, FFichierImage);
    FFichierMultimedia = GetCheminFichierLangueActive(document, FFichierMultimedia);
    return resultat;
}

void TDVTransition::CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie)
{
    TObjetDVBase::CopySource(Source, TypeCopie);
    const auto* source = dynamic_cast<const TDVTransition*>(&Source);
    // A source of another type, or a copy type that leaves out the question's fields, stops here
    // with only the base class part copied.
    if (!source || !CopieChampsQuestion(TypeCopie))
        return;
    // The names are resolved through the source's document before being stored, so the copy does
    // not depend on its own document to find the same files.
    FFichierText = source->FichierText();
    FFichierImage = source->FichierImage();
    FFichierMultimedia = source->FichierMultimedia();
    FTempsMini = source->FTempsMini;
    FTempsMaxi = source->FTempsMaxi;
    FTypeQuit = source->FTypeQuit;
    FQNext = source->FQNext;
    FImprimable = source->FImprimable;
    FVisibleRet = source->FVisibleRet;
    FBtnSuivant = source->FBtnSuivant;
    FBtnPrecedent = source->FBtnPrecedent;
    FSaisieAffichage = source->FSaisieAffichage;
}

QString TDVTransition::FichierText() const
{
    return GetCheminFichierDocument(DocumentDV(), FFichierText);
}

QString TDVTransition::FichierImage() const
{
    return GetCheminFichierDocument(DocumentDV(), FFichierImage);
}

QString TDVTransition::FichierMultimedia() const
{
    return GetCheminFichierDocument(DocumentDV(), FFichierMultimedia);
}
