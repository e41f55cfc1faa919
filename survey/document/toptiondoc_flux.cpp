// The options record and block. The block is one flat run of fields; a
// reader stops where the data stops and keeps the defaults for the rest.
// Blocks older than 1.1 still hold the button captions and visibilities
// that later blocks keep in the button list.
#include "base/fontfunctions.h"
#include "base/streamio.h"
#include "base/tobjlangue.h"
#include "base/trd_dv_ltag.h"
#include "platform/exception.h"
#include "platform/tfilestream.h"
#include "platform/tmemorystream.h"
#include "platform/winpath.h"
#include "survey/document/boutonsdv.h"
#include "survey/document/tdvcalleventcalcul.h"
#include "survey/document/tdvinfomodelecss.h"
#include "survey/document/tdvpagequestcalcul.h"
#include "survey/document/tinfoconteneuriframe.h"
#include "survey/document/tlaffconditem.h"
#include "survey/document/tlboutondvs.h"
#include "survey/document/tlctrlquestrep.h"
#include "survey/document/tlistpageliaison.h"
#include "survey/document/tlpaireitems.h"
#include "survey/document/toptiondoc.h"
#include "survey/document/tparambarreprogression.h"
#include "survey/document/trenvoimail.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/tdvhtmlproperties.h"
#include "survey/model/tdvparamgoogleanalytics.h"
#include "survey/model/tdvreglecalculscore.h"
#include "survey/model/tlistactioncompagnon.h"

namespace {

// Stores the document options as a record (version, byte length, block) and reads them back, from
// a stream or a file. Saving builds the block in memory to learn its length; loading checks that
// length and passes _LoadStream a separate copy of the block. The block carries no field names, so
// _SaveStream and _LoadStream must keep the same fields, widths and version tests in the same
// order; a field added on one side alone shifts everything after it. Because loading stops quietly
// at the end of the data, a new field belongs at the end of the block.
void EcritPoliceOptionDoc(TStream& Flx, const TFont& Police)
{
    StreamWriteShortStr(Flx, PoliceVersTexte(Police));
}

// The counterpart of EcritPoliceOptionDoc: the text form is read whole, then applied to the
// caller's font in place.
void LitPoliceOptionDoc(TStream& Flx, TFont& Police)
{
    QString texte;
    StreamReadShortStr(Flx, texte);
    TexteVersPolice(Police, texte);
}

// This reader and the two below return the value, so that a field can be read in one expression,
// also where the version picks the string format. Each must match the format _SaveStream wrote.
QString LitAnsiOptionDoc(TStream& Flx)
{
    QString texte;
    StreamReadAnsiStr(Flx, texte);
    return texte;
}

QString LitWideOptionDoc(TStream& Flx)
{
    QString texte;
    StreamReadWideStr(Flx, texte);
    return texte;
}

QString LitCourtOptionDoc(TStream& Flx)
{
    QString texte;
    StreamReadShortStr(Flx, texte);
    return texte;
}

// A count of items of at least `Taille` bytes each that the data cannot
// hold is damage, not a list to allocate.
void VerifieNombreOptionDoc(const TStream& Flx, qint32 Nombre, qint64 Taille)
{
    // The product is computed in 64 bits: 1,000,000,000 items of 4 bytes would overflow 32 bits
    // and could pass the test. Three items of 4 bytes need 12 bytes, so with 10 left this throws.
    // Zero and negative counts pass, and the callers' loops then run no turn.
    if (Nombre > 0 && qint64(Nombre) * Taille > Flx.Remaining())
        throw EReadError(SReadError);
}

// The count comes first, then 4 bytes for each entry, so three entries take 16 bytes and an empty
// list takes 4.
void EcritListeEntiersOptionDoc(TStream& Flx, const TListInt& Liste)
{
    StreamWriteInt32(Flx, Liste.Count());
    for (int i = 0; i < Liste.Count(); ++i)
        StreamWriteInt32(Flx, Liste.GetEntier(i));
}

// Same layout as the integer list, with strings of varying length after the count.
void EcritListeTextesOptionDoc(TStream& Flx, const TStringList& Liste)
{
    StreamWriteInt32(Flx, Liste.Count());
    for (int i = 0; i < Liste.Count(); ++i)
        StreamWriteAnsiStr(Flx, Liste[i]);
}

} // namespace

// ---- the record ------------------------------------------------------------------------

void TOptionDoc::_SaveToStream(TStream& Flx)
{
    // The length precedes the block in the record, so the block has to be complete before anything
    // goes to Flx.
    TMemoryStream bloc;
    _SaveStream(bloc);
    // The version written is FVersionObj, the one _SaveStream tests, and not the FVersion of the
    // last record loaded, so the number matches the layout that follows.
    StreamWriteDouble(Flx, FVersionObj);
    StreamWriteInt32(Flx, static_cast<qint32>(bloc.Size()));
    bloc.SaveToStream(Flx);
}

void TOptionDoc::_LoadFromStream(TStream& Flx)
{
    Clear();
    // The record is read from the start of the stream wherever the position was, whereas
    // _SaveToStream writes at the current position.
    Flx.SetPosition(0);
    double version = 0;
    if (!Flx.AtEnd()) {
        FVersion = StreamReadDouble(Flx);
        version = FVersion;
    }
    const qint32 longueur = !Flx.AtEnd() ? StreamReadInt32(Flx) : 0;
    // An empty stream, a record that ends with its length, or a version below 1.0 leaves the
    // defaults set by Clear, without an error.
    if (Flx.AtEnd() || version < 1.0)
        return;
    // The length is checked before any copy: 500 announced with 300 bytes left is refused, and so
    // is a negative length.
    if (longueur < 0 || longueur > Flx.Remaining())
        throw EReadError(SReadError);
    // The separate copy makes the end of the stream the end of the block, which is what
    // _LoadStream tests before its fields; bytes that follow the block in Flx are not mistaken for
    // options.
    TMemoryStream bloc;
    // A count of 0 makes CopyFrom take the whole source, as LoadFromFile uses it, so an empty
    // block must skip the call.
    if (longueur > 0)
        bloc.CopyFrom(Flx, longueur);
    // The copy leaves the position at the end, where _LoadStream would see an empty block.
    bloc.SetPosition(0);
    _LoadStream(bloc);
}

void TOptionDoc::SaveToFile(const QString& FileName)
{
    // The record is built in memory first, so an error while building it leaves the existing file
    // untouched.
    TMemoryStream flux;
    _SaveToStream(flux);
    TFileStream::SaveBytesToFile(FileName, flux.Data());
    // The name is taken over only once the writing has returned without an exception.
    FFichier = FileName;
}

void TOptionDoc::LoadFromFile(const QString& FileName)
{
    // The name is set before the reading because _LoadStream looks at FFichier to choose the
    // default of IsPopUpCalendar.
    FFichier = FileName;
    const QString nom = ResolveExistingPath(FileName);
    // When no existing path is found, the name as given is opened, so that the failure concerns
    // the file the caller asked for.
    TFileStream fichier(nom.isEmpty() ? FileName : nom, TFileStream::fmOpenRead);
    TMemoryStream flux;
    // An empty file gives an empty stream, which _LoadFromStream turns into the defaults.
    if (fichier.Size() > 0)
        flux.CopyFrom(fichier, 0);
    _LoadFromStream(flux);
}

// ---- the block -------------------------------------------------------------------------

void TOptionDoc::_SaveStream(TStream& Flx)
{
    const double v = FVersionObj;
    using enum TTActBarreNavig;
    // The title changes string format at 1.3; the same limit stands in _LoadStream, and the two
    // must move together.
    if (v < 1.3)
        StreamWriteAnsiStr(Flx, FTitreDocument);
    else
        StreamWriteWideStr(Flx, FTitreDocument);
    StreamWriteAnsiStr(Flx, ImageDeFond());
    StreamWriteAnsiStr(Flx, AdresseRetour);
    StreamWriteInt32(Flx, static_cast<qint32>(CouleurDeFond));
    EcritPoliceOptionDoc(Flx, PoliceQues);
    EcritPoliceOptionDoc(Flx, PoliceRep);
    EcritPoliceOptionDoc(Flx, PoliceTitre);
    StreamWriteBool(Flx, CheckEncadre);
    StreamWriteInt32(Flx, TailleEncadre);
    // The fields of each block under this test are absent from 1.1 on, so the reader needs the
    // same test at the same place; the data itself gives no sign of them.
    if (v < 1.1) {
        StreamWriteShortStr(Flx, CaptionNext());
        StreamWriteShortStr(Flx, FLstBouton->GetCaptionAction(tabPrecedent));
    }
    StreamWriteInt32(Flx, HRLargeur);
    StreamWriteInt32(Flx, HRHauteur);
    StreamWriteInt32(Flx, HRPosition);
    EcritPoliceOptionDoc(Flx, PoliceNum);
    // The value takes four bytes here, but the loader keeps the lowest one.
    StreamWriteInt32(Flx, static_cast<qint32>(FParamExploit));
    StreamWriteAnsiStr(Flx, AdrCGIScript);
    StreamWriteAnsiStr(Flx, AdrCGIMultimedia);
    // Nested objects write their parts straight into the block with no length around them. Each
    // one's LoadFromStream must consume exactly what its SaveToStream wrote, or the fields that
    // follow are read from the wrong place.
    FRenvoiMail->SaveToStream(Flx);
    StreamWriteAnsiStr(Flx, AdresseSite);
    StreamWriteBool(Flx, ShowTitre);
    StreamWriteAnsiStr(Flx, AdresseFTP);
    StreamWriteAnsiStr(Flx, Login);
    StreamWriteAnsiStr(Flx, PassWord);
    if (v < 1.1) {
        StreamWriteAnsiStr(Flx, CaptionCancel());
        StreamWriteAnsiStr(Flx, CaptionSend());
    }
    StreamWriteBool(Flx, FJavaScript);
    StreamWriteBool(Flx, ShowScore);
    StreamWriteAnsiStr(Flx, PageAcceuil());
    StreamWriteAnsiStr(Flx, PageFin());
    EcritListeEntiersOptionDoc(Flx, TriQuestAcceuil);
    EcritListeEntiersOptionDoc(Flx, TriQuestFin);
    StreamWriteBool(Flx, MailTo);
    StreamWriteAnsiStr(Flx, EncType);
    if (v < 1.1) {
        StreamWriteBool(Flx, ShowSend());
        StreamWriteBool(Flx, ShowReset());
    }
    StreamWriteBool(Flx, ChkLargeurPage);
    StreamWriteInt32(Flx, LargeurPage);
    StreamWriteBool(Flx, GestionParMotdePasse);
    EcritListeTextesOptionDoc(Flx, FileAttached);
    StreamWriteBool(Flx, LockHTML);
    EcritPoliceOptionDoc(Flx, PoliceTitleTab);
    if (v < 1.1) {
        StreamWriteBool(Flx, ShowNext());
        StreamWriteBool(Flx, ShowPrior());
    }
    StreamWriteBool(Flx, RemplirPlusieursFois);
    StreamWriteInt32(Flx, MargeHaut);
    StreamWriteInt32(Flx, MargeGauche);
    StreamWriteInt32(Flx, LargeurMarge);
    StreamWriteInt32(Flx, HauteurMarge);
    // The getter's result is stored, and the loader gives it back through the setter rather than
    // to the field.
    StreamWriteAnsiStr(Flx, FichierModeleHTML());
    StreamWriteAnsiStr(Flx, FichierCadre());
    if (v < 1.1) {
        StreamWriteBool(Flx, ShowRecalcul());
        StreamWriteAnsiStr(Flx, CaptionRecalcul());
    }
    EcritPoliceOptionDoc(Flx, PoliceTexte);
    StreamWriteInt32(Flx, NbSautDeLigne);
    FListPageLiaison->SaveToStream(Flx);
    StreamWriteInt32(Flx, NoPagePWD);
    EcritListeEntiersOptionDoc(Flx, _TriFiche);
    StreamWriteInt32(Flx, NoQuestValid);
    StreamWriteInt32(Flx, NoRepIntValid);
    StreamWriteAnsiStr(Flx, NoRepTxtValid);
    StreamWriteBool(Flx, UseMsgNoValidJavascript);
    StreamWriteBool(Flx, usePageAccueil);
    StreamWriteBool(Flx, usePageFin);
    FLstAffCond->SaveToStream(Flx);
    FLangues->SaveToStream(Flx);
    FTitreTrad->SaveToStream(Flx);
    StreamWriteAnsiStr(Flx, FPuceQuest);
    StreamWriteAnsiStr(Flx, FPuceTableau);
    StreamWriteAnsiStr(Flx, FPuceQuestDansTableau);
    StreamWriteBool(Flx, MPasseAuto);
    StreamWriteAnsiStr(Flx, SiteWeb);
    StreamWriteBool(Flx, RapportsEnLigne);
    StreamWriteInt32(Flx, NbTentative);
    StreamWriteInt32(Flx, DelaiExclusion);
    // This text changes format at 1.5, not at 1.3 like the title.
    if (v < 1.5)
        StreamWriteAnsiStr(Flx, FMessageExclusionTxt);
    else
        StreamWriteWideStr(Flx, FMessageExclusionTxt);
    StreamWriteAnsiStr(Flx, FMessageExclusionHTML);
    StreamWriteBool(Flx, IsMessageExclusionTxt);
    StreamWriteAnsiStr(Flx, ChampRegroupement);
    StreamWriteInt32(Flx, static_cast<qint32>(CouleurBulleAideSaisie));
    StreamWriteInt32(Flx, ChampQIdent);
    StreamWriteBool(Flx, IsExclusionIllimite);
    StreamWriteAnsiStr(Flx, FPagePWDNoValid);
    StreamWriteBool(Flx, UseBulleAideSaisie);
    StreamWriteBool(Flx, IsBulleAideSaisieAffValueActif);
    StreamWriteBool(Flx, UseValeurRegroupementBulleAideSaisie);
    // Enumerations such as this one take a single byte, unlike FParamExploit above.
    StreamWriteByte(Flx, static_cast<quint8>(ValeurRegroupementBulleAideSaisie));
    // The button list is written whatever the version, so a block below 1.1 holds it as well as
    // the separate captions and visibilities.
    FLstBouton->SaveToStream(Flx);
    StreamWriteBool(Flx, UseBulleAideInformation);
    StreamWriteInt32(Flx, static_cast<qint32>(CouleurBulleAideInformation));
    // This font goes out as an Ansi string, while the others use EcritPoliceOptionDoc and its
    // short string; the loader makes the same distinction.
    StreamWriteAnsiStr(Flx, PoliceVersTexte(PoliceBulleAideInformation));
    StreamWriteBool(Flx, UseModeleBulleAideInformation);
    StreamWriteAnsiStr(Flx, ModeleBulleAideInformation);
    StreamWriteBool(Flx, UseCoordBulleAideInformation);
    StreamWriteInt32(Flx, CoordBulleAideInformation_X);
    StreamWriteInt32(Flx, CoordBulleAideInformation_Y);
    StreamWriteInt32(Flx, TailleBulleAideInformation);
    StreamWriteBool(Flx, IsTailleBulleAideInformationPixel);
    StreamWriteByte(Flx, static_cast<quint8>(CoordBulleAideInformation));
    StreamWriteBool(Flx, UseBarreProgressionAuto);
    FBarreProgressionAuto->SaveToStream(Flx);
    StreamWriteBool(Flx, IsGenererHTML);
    FActionsCompagnon->SaveToStream(Flx);
    StreamWriteAnsiStr(Flx, FModeleHTMLAppletJava);
    StreamWriteAnsiStr(Flx, FEncodageHTML);
    StreamWriteBool(Flx, NePasRemplirSiMPSAbsent);
    // This list is stored as one text with its line breaks, whereas the lists for the end and home
    // pages are stored as a count and separate strings.
    StreamWriteAnsiStr(Flx, LstFichEditDVS.Text());
    StreamWriteBool(Flx, IsDocSubmit);
    StreamWriteAnsiStr(Flx, FPageSuspendu);
    StreamWriteBool(Flx, UsePageSuspendu);
    StreamWriteAnsiStr(Flx, FichierPublipostage);
    StreamWriteAnsiStr(Flx, TablePublipostage);
    EcritListeTextesOptionDoc(Flx, ChampsPublipostage);
    StreamWriteBool(Flx, UseDeploiementData);
    StreamWriteBool(Flx, UseCompressEnquete);
    StreamWriteBool(Flx, DeployNoDLL);
    FInfoFichierHTMLConteneur->SaveToStream(Flx);
    StreamWriteInt32(Flx, static_cast<qint32>(CouleurRappelObligatoire));
    FRegleCalculScoreDefaut->SaveToStream(Flx);
    StreamWriteBool(Flx, UploadParServeur);
    // The end page list comes before the home page list; the loop in _LoadStream follows that
    // order.
    EcritListeTextesOptionDoc(Flx, LstFichEditDVSFin);
    EcritListeTextesOptionDoc(Flx, LstFichEditDVSAccueil);
    StreamWriteBool(Flx, UseSymboleObligatoire);
    StreamWriteWideStr(Flx, SymboleObligatoire);
    StreamWriteWideStr(Flx, ImageSymboleObligatoire);
    StreamWriteBool(Flx, IsGarderOuvertBulleAideInformation);
    StreamWriteInt32(Flx, IdxQuesValidationQuota);
    StreamWriteInt32(Flx, RepIntValidationQuota);
    FProfils->SaveToStream(Flx);
    StreamWriteBool(Flx, UseClavierVirtuel);
    FMessageExclusionTxtTrad->SaveToStream(Flx);
    StreamWriteBool(Flx, UsePosteLocal);
    StreamWriteWideStr(Flx, ClefAccesPosteLocal);
    StreamWriteBool(Flx, DeployNoMPS);
    StreamWriteBool(Flx, DisableBackNavigateur);
    StreamWriteBool(Flx, IsPopUpCalendar);
    StreamWriteBool(Flx, UseQuestObligatoire);
    FHTMLProperties->SaveToStream(Flx);
    FPaireItems->SaveToStream(Flx);
    StreamWriteBool(Flx, UseModeleCaseQuali);
    StreamWriteUnicodeStr(Flx, FModeleCaseQualiUniqueChecked);
    StreamWriteUnicodeStr(Flx, FModeleCaseQualiUniqueEmpty);
    StreamWriteUnicodeStr(Flx, FModeleCaseQualiMultipleChecked);
    StreamWriteUnicodeStr(Flx, FModeleCaseQualiMultipleEmpty);
    StreamWriteUnicodeStr(Flx, FPlanDeTri);
    StreamWriteBool(Flx, StockeCSTInDVS);
    // The count and the constants exist only after a true flag. After a false one the next field
    // follows at once, and FConstantes is not saved.
    if (StockeCSTInDVS) {
        StreamWriteInt32(Flx, FConstantes.Count());
        for (int i = 0; i < FConstantes.Count(); ++i)
            StreamWriteUnicodeStr(Flx, FConstantes[i]);
    }
    StreamWriteBool(Flx, UseSubmitOnCloseWindow);
    StreamWriteBool(Flx, IsModeleDeDocument);
    StreamWriteUnicodeStr(Flx, FModeleCaseQualiUniqueDisabled);
    StreamWriteUnicodeStr(Flx, FModeleCaseQualiMultipleDisabled);
    StreamWriteBool(Flx, UseCalculQuestPage);
    FCalculQuestPage->SaveToStream(Flx);
    StreamWriteBool(Flx, IsCadreObligatoire);
    StreamWriteInt32(Flx, TailleUploadMin);
    StreamWriteInt32(Flx, TailleUploadMax);
    StreamWriteBool(Flx, IsUseCallEventCalcul());
    // The flag just written announces the object, so both calls to IsUseCallEventCalcul must give
    // the same answer.
    if (IsUseCallEventCalcul())
        FCallEventCalcul->SaveToStream(Flx);
    StreamWriteByte(Flx, static_cast<quint8>(CibleCAMI));
    StreamWriteInt32(Flx, EcartXLibelleReponse);
    StreamWriteInt32(Flx, EcartXCaseReponse);
    StreamWriteInt32(Flx, EcartYApresLibelle);
    StreamWriteByte(Flx, static_cast<quint8>(UniteEcartYApresLibelle));
    StreamWriteBool(Flx, ExpandBulleAideInformation);
    StreamWriteBool(Flx, GestionParCookie);
    StreamWriteUnicodeStr(Flx, FPageCookie);
    StreamWriteBool(Flx, UsePageCookie);
    StreamWriteInt32(Flx, EcartXInterReponse);
    FModeleCSSCustomized->SaveToStream(Flx);
    // The flag records whether the object exists; without it the loader could not tell the tags
    // from the theme font that follows.
    StreamWriteBool(Flx, FLTags != nullptr);
    if (FLTags)
        FLTags->SaveToStream(Flx);
    EcritPoliceOptionDoc(Flx, PoliceTheme);
    StreamWriteBool(Flx, IsVerifTableauDeQuali);
    // The last field of the block, optional like the tags: a null pointer costs one flag and
    // nothing more.
    StreamWriteBool(Flx, FGoogleAnalytics != nullptr);
    if (FGoogleAnalytics)
        FGoogleAnalytics->SaveToStream(Flx);
}

void TOptionDoc::ReadTriList(TStream& Flx, TListInt& Liste)
{
    const qint32 n = StreamReadInt32(Flx);
    // A count that ends the data is ignored, whatever its value: 5 with nothing behind it adds no
    // entry and throws nothing. If some bytes follow but too few, the check below throws.
    if (Flx.AtEnd())
        return;
    VerifieNombreOptionDoc(Flx, n, 4);
    // The entries are added to what the list already holds, so it has to arrive empty.
    for (qint32 i = 0; i < n; ++i)
        Liste.Add(StreamReadInt32(Flx));
}

void TOptionDoc::ReadStringRows(TStream& Flx, TStringList& Liste)
{
    const qint32 n = StreamReadInt32(Flx);
    if (Flx.AtEnd())
        return;
    // Four bytes is taken as the least a row can occupy, so 1,000 bytes left allow at most 250
    // rows. This limits the count; the length of each string is left to the string reader.
    VerifieNombreOptionDoc(Flx, n, 4);
    for (qint32 i = 0; i < n; ++i)
        Liste.Add(LitAnsiOptionDoc(Flx));
}

void TOptionDoc::_LoadStream(TStream& Flx)
{
    // The version is kept across Clear and put back, because the tests below depend on the one
    // read from the record and not on a default.
    const double version = FVersion;
    Clear();
    FVersion = version;
    const double v = FVersion;
    // Each row is read only while the block has bytes left.
    const auto reste = [&Flx] { return !Flx.AtEnd(); };

    // Beyond the version tests, a field is skipped only when the data has ended; it then keeps the
    // value Clear gave it, and so do the guarded fields after it.
    if (reste())
        FTitreDocument = v < 1.3 ? LitAnsiOptionDoc(Flx) : LitWideOptionDoc(Flx);
    if (reste())
        FImageDeFond = LitAnsiOptionDoc(Flx);
    if (reste())
        AdresseRetour = LitAnsiOptionDoc(Flx);
    if (reste())
        CouleurDeFond = StreamReadInt32(Flx);
    if (reste())
        LitPoliceOptionDoc(Flx, PoliceQues);
    if (reste())
        LitPoliceOptionDoc(Flx, PoliceRep);
    if (reste())
        LitPoliceOptionDoc(Flx, PoliceTitre);
    if (reste())
        CheckEncadre = StreamReadBool(Flx);
    if (reste())
        TailleEncadre = StreamReadInt32(Flx);
    // The version, not the remaining data, decides whether these fields exist. Reading them from a
    // 1.1 block would take the bytes of HRLargeur for a caption.
    if (v < 1.1) {
        // Captions from old blocks go in through setters, next first and then previous, the order
        // in which _SaveStream writes them.
        if (reste())
            SetCaptionNext(LitCourtOptionDoc(Flx));
        if (reste())
            SetCaptionPrior(LitCourtOptionDoc(Flx));
    }
    if (reste())
        HRLargeur = StreamReadInt32(Flx);
    if (reste())
        HRHauteur = StreamReadInt32(Flx);
    if (reste())
        HRPosition = StreamReadInt32(Flx);
    if (reste())
        LitPoliceOptionDoc(Flx, PoliceNum);
    // The mask drops the three upper bytes before the cast: a stored 258 (0x0102) becomes 2.
    if (reste())
        SetParamExploit(static_cast<TTypeExploitation>(StreamReadInt32(Flx) & 0xFF));
    if (reste())
        AdrCGIScript = LitAnsiOptionDoc(Flx);
    if (reste())
        AdrCGIMultimedia = LitAnsiOptionDoc(Flx);
    if (reste())
        FRenvoiMail->LoadFromStream(Flx);
    if (reste())
        AdresseSite = LitAnsiOptionDoc(Flx);
    if (reste())
        ShowTitre = StreamReadBool(Flx);
    if (reste())
        AdresseFTP = LitAnsiOptionDoc(Flx);
    if (reste())
        Login = LitAnsiOptionDoc(Flx);
    if (reste())
        PassWord = LitAnsiOptionDoc(Flx);
    if (v < 1.1) {
        if (reste())
            SetCaptionCancel(LitAnsiOptionDoc(Flx));
        if (reste())
            SetCaptionSend(LitAnsiOptionDoc(Flx));
    }
    if (reste())
        SetJavaScript(StreamReadBool(Flx));
    if (reste())
        ShowScore = StreamReadBool(Flx);
    if (reste())
        FPageAcceuil = LitAnsiOptionDoc(Flx);
    if (reste())
        FPageFin = LitAnsiOptionDoc(Flx);
    // A truncated list inside ReadTriList throws and ends the whole load, whereas the end of the
    // data between two fields is accepted.
    if (reste())
        ReadTriList(Flx, TriQuestAcceuil);
    if (reste())
        ReadTriList(Flx, TriQuestFin);
    if (reste())
        MailTo = StreamReadBool(Flx);
    if (reste())
        EncType = LitAnsiOptionDoc(Flx);
    if (v < 1.1) {
        if (reste())
            SetShowSend(StreamReadBool(Flx));
        if (reste())
            SetShowReset(StreamReadBool(Flx));
    }
    if (reste())
        ChkLargeurPage = StreamReadBool(Flx);
    if (reste())
        LargeurPage = StreamReadInt32(Flx);
    if (reste())
        GestionParMotdePasse = StreamReadBool(Flx);
    if (reste())
        ReadStringRows(Flx, FileAttached);
    if (reste())
        LockHTML = StreamReadBool(Flx);
    if (reste())
        LitPoliceOptionDoc(Flx, PoliceTitleTab);
    // Next comes before previous here too; swapping the two would exchange the visibility of the
    // buttons without any error.
    if (v < 1.1) {
        if (reste())
            SetShowNext(StreamReadBool(Flx));
        if (reste())
            SetShowPrior(StreamReadBool(Flx));
    }
    if (reste())
        RemplirPlusieursFois = StreamReadBool(Flx);
    if (reste())
        MargeHaut = StreamReadInt32(Flx);
    if (reste())
        MargeGauche = StreamReadInt32(Flx);
    if (reste())
        LargeurMarge = StreamReadInt32(Flx);
    if (reste())
        HauteurMarge = StreamReadInt32(Flx);
    if (reste())
        SetFichierModeleHTML(LitAnsiOptionDoc(Flx));
    if (reste())
        FFichierCadre = LitAnsiOptionDoc(Flx);
    if (v < 1.1) {
        if (reste())
            SetShowRecalcul(StreamReadBool(Flx));
        if (reste())
            SetCaptionRecalcul(LitAnsiOptionDoc(Flx));
    }
    if (reste())
        LitPoliceOptionDoc(Flx, PoliceTexte);
    if (reste())
        NbSautDeLigne = StreamReadInt32(Flx);
    // Called without the test for remaining bytes, like several nested objects below, so this
    // loader must itself accept a stream that is already at its end.
    FListPageLiaison->LoadFromStream(Flx);
    if (reste())
        NoPagePWD = StreamReadInt32(Flx);
    if (reste()) {
        const qint32 n = StreamReadInt32(Flx);
        // The list is emptied only when entries follow, so a count of zero or a block that ends
        // here keeps the content Clear left.
        if (n > 0 && reste()) {
            _TriFiche.Clear();
            // The loop stops with the data instead of throwing as ReadTriList does: a count of 10
            // with 12 bytes left gives three entries.
            for (qint32 i = 0; i < n && reste(); ++i)
                _TriFiche.Add(StreamReadInt32(Flx));
        }
    }
    if (reste())
        NoQuestValid = StreamReadInt32(Flx);
    if (reste())
        NoRepIntValid = StreamReadInt32(Flx);
    if (reste())
        NoRepTxtValid = LitAnsiOptionDoc(Flx);
    if (reste())
        UseMsgNoValidJavascript = StreamReadBool(Flx);
    if (reste())
        usePageAccueil = StreamReadBool(Flx);
    if (reste())
        usePageFin = StreamReadBool(Flx);
    if (reste())
        FLstAffCond->LoadFromStream(Flx);
    if (reste())
        FLangues->LoadFromStream(Flx);
    if (reste())
        FTitreTrad->LoadFromStream(Flx);
    if (reste())
        FPuceQuest = LitAnsiOptionDoc(Flx);
    if (reste())
        FPuceTableau = LitAnsiOptionDoc(Flx);
    if (reste())
        FPuceQuestDansTableau = LitAnsiOptionDoc(Flx);
    if (reste())
        MPasseAuto = StreamReadBool(Flx);
    if (reste())
        SiteWeb = LitAnsiOptionDoc(Flx);
    if (reste())
        RapportsEnLigne = StreamReadBool(Flx);
    if (reste())
        NbTentative = StreamReadInt32(Flx);
    if (reste())
        DelaiExclusion = StreamReadInt32(Flx);
    // Same limit of 1.5 as in _SaveStream; the wrong format would misread the length and
    // everything after it.
    if (reste())
        FMessageExclusionTxt = v < 1.5 ? LitAnsiOptionDoc(Flx) : LitWideOptionDoc(Flx);
    if (reste())
        FMessageExclusionHTML = LitAnsiOptionDoc(Flx);
    if (reste())
        IsMessageExclusionTxt = StreamReadBool(Flx);
    if (reste())
        ChampRegroupement = LitAnsiOptionDoc(Flx);
    if (reste())
        CouleurBulleAideSaisie = StreamReadInt32(Flx);
    if (reste())
        ChampQIdent = StreamReadInt32(Flx);
    if (reste())
        IsExclusionIllimite = StreamReadBool(Flx);
    if (reste())
        FPagePWDNoValid = LitAnsiOptionDoc(Flx);
    if (reste())
        UseBulleAideSaisie = StreamReadBool(Flx);
    if (reste())
        IsBulleAideSaisieAffValueActif = StreamReadBool(Flx);
    if (reste())
        UseValeurRegroupementBulleAideSaisie = StreamReadBool(Flx);
    if (reste())
        ValeurRegroupementBulleAideSaisie = static_cast<TTypeValeurRegroupement>(StreamReadByte(Flx));
    if (reste()) {
        FLstBouton->LoadFromStream(Flx);
        // The next button of the options is never shown: each page break
        // carries its own.
        FLstBouton->SetVisibleAction(TTActBarreNavig::tabSuivant, false);
    }
    if (reste())
        UseBulleAideInformation = StreamReadBool(Flx);
    if (reste())
        CouleurBulleAideInformation = StreamReadInt32(Flx);
    // Read as an Ansi string and converted here, since LitPoliceOptionDoc expects a short string.
    if (reste())
        TexteVersPolice(PoliceBulleAideInformation, LitAnsiOptionDoc(Flx));
    if (reste())
        UseModeleBulleAideInformation = StreamReadBool(Flx);
    if (reste())
        ModeleBulleAideInformation = LitAnsiOptionDoc(Flx);
    if (reste())
        UseCoordBulleAideInformation = StreamReadBool(Flx);
    if (reste())
        CoordBulleAideInformation_X = StreamReadInt32(Flx);
    if (reste())
        CoordBulleAideInformation_Y = StreamReadInt32(Flx);
    if (reste())
        TailleBulleAideInformation = StreamReadInt32(Flx);
    if (reste())
        IsTailleBulleAideInformationPixel = StreamReadBool(Flx);
    if (reste())
        CoordBulleAideInformation = static_cast<TTypeCoordScreen>(StreamReadByte(Flx));
    if (reste())
        UseBarreProgressionAuto = StreamReadBool(Flx);
    if (reste())
        FBarreProgressionAuto->LoadFromStream(Flx);
    if (reste())
        IsGenererHTML = StreamReadBool(Flx);
    if (reste())
        FActionsCompagnon->LoadFromStream(Flx);
    if (reste())
        FModeleHTMLAppletJava = LitAnsiOptionDoc(Flx);
    if (reste())
        FEncodageHTML = LitAnsiOptionDoc(Flx);
    if (reste())
        NePasRemplirSiMPSAbsent = StreamReadBool(Flx);
    // The single text is split back into lines by SetText, which replaces the content of the list.
    if (reste())
        LstFichEditDVS.SetText(LitAnsiOptionDoc(Flx));
    if (reste())
        IsDocSubmit = StreamReadBool(Flx);
    if (reste())
        FPageSuspendu = LitAnsiOptionDoc(Flx);
    if (reste())
        UsePageSuspendu = StreamReadBool(Flx);
    if (reste())
        FichierPublipostage = LitAnsiOptionDoc(Flx);
    if (reste())
        TablePublipostage = LitAnsiOptionDoc(Flx);
    // Emptied even when the block has already ended, so that no earlier field name stays behind.
    ChampsPublipostage.Clear();
    if (reste()) {
        const qint32 n = StreamReadInt32(Flx);
        // A count larger than the data gives the rows that are there, and a negative one gives
        // none; neither throws.
        for (qint32 i = 0; i < n && reste(); ++i)
            ChampsPublipostage.Add(LitAnsiOptionDoc(Flx));
    }
    if (reste())
        UseDeploiementData = StreamReadBool(Flx);
    if (reste())
        UseCompressEnquete = StreamReadBool(Flx);
    if (reste())
        DeployNoDLL = StreamReadBool(Flx);
    FInfoFichierHTMLConteneur->LoadFromStream(Flx);
    if (reste())
        CouleurRappelObligatoire = StreamReadInt32(Flx);
    FRegleCalculScoreDefaut->LoadFromStream(Flx);
    if (reste())
        UploadParServeur = StreamReadBool(Flx);
    // The order of the pointers is the order in the block: end page first, then home page. If the
    // data ends in the first list, the second keeps its content.
    for (TStringList* liste : {&LstFichEditDVSFin, &LstFichEditDVSAccueil}) {
        if (!reste())
            continue;
        const qint32 n = StreamReadInt32(Flx);
        for (qint32 i = 0; i < n && reste(); ++i)
            liste->Add(LitAnsiOptionDoc(Flx));
    }
    if (reste())
        UseSymboleObligatoire = StreamReadBool(Flx);
    if (reste())
        SymboleObligatoire = LitWideOptionDoc(Flx);
    if (reste())
        ImageSymboleObligatoire = LitWideOptionDoc(Flx);
    if (reste())
        IsGarderOuvertBulleAideInformation = StreamReadBool(Flx);
    if (reste())
        IdxQuesValidationQuota = StreamReadInt32(Flx);
    if (reste())
        RepIntValidationQuota = StreamReadInt32(Flx);
    FProfils->LoadFromStream(Flx);
    if (reste())
        UseClavierVirtuel = StreamReadBool(Flx);
    FMessageExclusionTxtTrad->LoadFromStream(Flx);
    if (reste())
        UsePosteLocal = StreamReadBool(Flx);
    if (reste())
        ClefAccesPosteLocal = LitWideOptionDoc(Flx);
    if (reste())
        DeployNoMPS = StreamReadBool(Flx);
    if (reste())
        DisableBackNavigateur = StreamReadBool(Flx);
    if (reste())
        IsPopUpCalendar = StreamReadBool(Flx);
    else
        // Documents and templates older than the flag had the pop-up
        // calendar; options files the embedded one.
        IsPopUpCalendar = FFichier.isEmpty();
    if (reste())
        UseQuestObligatoire = StreamReadBool(Flx);
    FHTMLProperties->LoadFromStream(Flx);
    FPaireItems->LoadFromStream(Flx);
    if (reste())
        UseModeleCaseQuali = StreamReadBool(Flx);
    if (reste())
        FModeleCaseQualiUniqueChecked = LitWideOptionDoc(Flx);
    if (reste())
        FModeleCaseQualiUniqueEmpty = LitWideOptionDoc(Flx);
    if (reste())
        FModeleCaseQualiMultipleChecked = LitWideOptionDoc(Flx);
    if (reste())
        FModeleCaseQualiMultipleEmpty = LitWideOptionDoc(Flx);
    if (reste())
        FPlanDeTri = LitWideOptionDoc(Flx);
    FConstantes.Clear();
    if (reste()) {
        StockeCSTInDVS = StreamReadBool(Flx);
        if (StockeCSTInDVS) {
            const qint32 n = StreamReadInt32(Flx);
            // Unlike the loops above, a count too large for the remaining bytes is refused
            // outright, so the constants are not loaded in part for that reason.
            VerifieNombreOptionDoc(Flx, n, 4);
            for (qint32 i = 0; i < n; ++i)
                FConstantes.Add(LitWideOptionDoc(Flx));
        }
    } else {
        // Before the flag, constants lived in the ".cst" file when there
        // was one.
        IDocumentDV* document = Document();
        // For a document C:\s\a.dvs the flag becomes false if C:\s\a.cst exists. Without a
        // document, without a file name or without that file it becomes true, and the next save
        // writes the constants into the block.
        StockeCSTInDVS = !(document && !document->Fichier().isEmpty() &&
                           FileExists(ChangeFileExt(document->Fichier(), QStringLiteral(".cst"))));
    }
    if (reste())
        UseSubmitOnCloseWindow = StreamReadBool(Flx);
    if (reste())
        IsModeleDeDocument = StreamReadBool(Flx);
    if (reste())
        FModeleCaseQualiUniqueDisabled = LitWideOptionDoc(Flx);
    if (reste())
        FModeleCaseQualiMultipleDisabled = LitWideOptionDoc(Flx);
    if (reste())
        UseCalculQuestPage = StreamReadBool(Flx);
    FCalculQuestPage->LoadFromStream(Flx);
    if (reste())
        IsCadreObligatoire = StreamReadBool(Flx);
    if (reste())
        TailleUploadMin = StreamReadInt32(Flx);
    if (reste())
        TailleUploadMax = StreamReadInt32(Flx);
    // The flag is consumed only if a byte is left, and the object is asked for only when the flag
    // is true, so a false flag moves on to CibleCAMI.
    if (reste() && StreamReadBool(Flx))
        CallEventCalcul()->LoadFromStream(Flx);
    if (reste())
        CibleCAMI = static_cast<TTypeCibleCAMI>(StreamReadByte(Flx));
    // Blocks older than the three gaps had none.
    EcartXLibelleReponse = reste() ? StreamReadInt32(Flx) : 0;
    // The horizontal gaps are set to 0 explicitly when missing, so a default given by Clear does
    // not apply to them.
    EcartXCaseReponse = reste() ? StreamReadInt32(Flx) : 0;
    // Here a missing value keeps the default from Clear, unlike the horizontal gaps around it.
    if (reste())
        EcartYApresLibelle = StreamReadInt32(Flx);
    if (reste())
        UniteEcartYApresLibelle = static_cast<TTypeUniteEcartY>(StreamReadByte(Flx));
    if (reste())
        ExpandBulleAideInformation = StreamReadBool(Flx);
    if (reste())
        GestionParCookie = StreamReadBool(Flx);
    if (reste())
        FPageCookie = LitWideOptionDoc(Flx);
    if (reste())
        UsePageCookie = StreamReadBool(Flx);
    // Handled like the two other horizontal gaps, although it sits further on in the block; it
    // must stay behind the cookie fields, where _SaveStream puts it.
    EcartXInterReponse = reste() ? StreamReadInt32(Flx) : 0;
    FModeleCSSCustomized->LoadFromStream(Flx);
    // Same pattern as for the calculation events: flag first, then the object, and nothing is read
    // after a false flag.
    if (reste() && StreamReadBool(Flx))
        Tags()->LoadFromStream(Flx);
    if (reste())
        LitPoliceOptionDoc(Flx, PoliceTheme);
    if (reste())
        IsVerifTableauDeQuali = StreamReadBool(Flx);
    // Nothing is checked after this last field, so bytes left over in the block are ignored.
    if (reste() && StreamReadBool(Flx))
        GoogleAnalytics()->LoadFromStream(Flx);
}
