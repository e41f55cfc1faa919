/*
 * Holds the page frame, table presentation and options of a template and converts them to and from
 * one sized record. SaveToStream wraps the block built by SaveBloc in a header; LoadFromStream
 * checks that header and gives LoadBloc a stream limited to the block. File names are stored as
 * given and located in the style folder at each query, so the answers follow both FPathStyle and
 * the disk. The table element comes from the class registry and may be absent, in which case its
 * bytes are carried along unread. The file operations are the same record passed through memory.
 */
#include "survey/document/tdocumenttemplate.h"

#include "base/pathfunctions.h"
#include "base/streamio.h"
#include "platform/tfilestream.h"
#include "platform/tmemorystream.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"
#include "survey/document/octetsdisponibles.h"
#include "survey/document/tldvnode.h"
#include "survey/document/toptiondoc.h"
#include "survey/model/classesobjetsdv.h"
#include "survey/model/fichiersmodele.h"
#include "survey/model/tobjetdv.h"

namespace {

const QString SignatureGabarit = QStringLiteral("DOCTEMPLATEDVS");
const QString ClasseDebTableauGabarit = QStringLiteral("TDVDebTableau");

} // namespace

TDocumentTemplate::TDocumentTemplate(TObject* AOwner) : FEnteteFichier(SignatureGabarit), FOwner(AOwner)
{
    // The options must exist before Clear runs, because Clear calls them without a test. An owner
    // that is null or not a survey document gives them a null document.
    FOptionDoc = std::make_unique<TOptionDoc>(dynamic_cast<TLDVNode*>(AOwner));
    Clear();
}

// Defined here, where TObjetDV and TOptionDoc are complete types; the header only declares them,
// and unique_ptr cannot delete an incomplete type.
TDocumentTemplate::~TDocumentTemplate() = default;

// Replaces the element rather than emptying it, which destroys the previous one. A pointer
// obtained from DVDebTableau() is therefore no longer valid after Clear, Assign or LoadFromFile.
void TDocumentTemplate::NouvelElementTableau()
{
    TObject* proprietaire = dynamic_cast<TLDVNode*>(FOwner) ? FOwner : nullptr;
    FDVDebTableau = ClassesObjetsDV().Create(ClasseDebTableauGabarit, proprietaire, QString());
    FDVDebTableauBrut.clear();
}

// The style folder and the owner are not touched, so a template that is cleared and loaded again
// still looks for its files in the same place.
void TDocumentTemplate::Clear()
{
    FLargeurPage = 0;
    FLargeurCoteGauche = 0;
    FLargeurCoteDroite = 0;
    FCoinBasDroite.clear();
    FFileName.clear();
    FCoinHautGauche.clear();
    FPiedDePage.clear();
    FCoinBasGauche.clear();
    FEntete.clear();
    FCoinHautDroite.clear();
    FVersion = 0;
    FIsLargeurPagePixel = false;
    FAlignementPage = TPlaceImageHoriz::thCenter;
    FUseLargeurCoteGauche = false;
    FUseLargeurPage = false;
    FUseLargeurCoteDroite = false;
    FCoteDroit.clear();
    FCoteGauche.clear();
    FMosaiqueCoteGauche = false;
    FMosaiqueEntete = false;
    FMosaiquePiedDepage = false;
    FMosaiqueCoteDroit = false;
    NouvelElementTableau();
    FImageFond.clear();
    FCouleurFond = 16777215;
    FUseFond = false;
    FOptionDoc->Clear();
    FUseEspaceHTML = false;
}

QString TDocumentTemplate::Resolu(const QString& Nom) const
{
    // Nothing is cached: after SetPathStyle the next call already answers for the new folder.
    return ResoutCheminFichier(Nom, FPathStyle);
}

bool TDocumentTemplate::ExisteResolu(const QString& Nom) const
{
    const QString fichier = Resolu(Nom);
    // An empty result counts as no file, so an unused cell is never looked up on disk.
    return !fichier.isEmpty() && FileExists(fichier);
}

bool TDocumentTemplate::IsCoinBasDroite() const
{
    return ExisteResolu(FCoinBasDroite);
}

bool TDocumentTemplate::IsCoinBasGauche() const
{
    return ExisteResolu(FCoinBasGauche);
}

bool TDocumentTemplate::IsCoinHautDroite() const
{
    return ExisteResolu(FCoinHautDroite);
}

bool TDocumentTemplate::IsCoinHautGauche() const
{
    return ExisteResolu(FCoinHautGauche);
}

bool TDocumentTemplate::IsCoteDroit() const
{
    return ExisteResolu(FCoteDroit);
}

bool TDocumentTemplate::IsCoteGauche() const
{
    return ExisteResolu(FCoteGauche);
}

bool TDocumentTemplate::IsEntete() const
{
    return ExisteResolu(FEntete);
}

bool TDocumentTemplate::IsPiedDePage() const
{
    return ExisteResolu(FPiedDePage);
}

void TDocumentTemplate::Assign(const TDocumentTemplate& Source)
{
    // Without this test, Clear would wipe the source before it is copied.
    if (&Source == this)
        return;
    Clear();
    FLargeurPage = Source.FLargeurPage;
    FLargeurCoteGauche = Source.FLargeurCoteGauche;
    FLargeurCoteDroite = Source.FLargeurCoteDroite;
    FCoinBasDroite = Source.FCoinBasDroite;
    FFileName = Source.FFileName;
    FCoinHautGauche = Source.FCoinHautGauche;
    FPiedDePage = Source.FPiedDePage;
    FCoinBasGauche = Source.CoinBasGauche();
    FEntete = Source.Entete();
    FCoinHautDroite = Source.FCoinHautDroite;
    FUseLargeurPage = Source.FUseLargeurPage;
    FUseLargeurCoteDroite = Source.FUseLargeurCoteDroite;
    FUseLargeurCoteGauche = Source.FUseLargeurCoteGauche;
    FAlignementPage = Source.FAlignementPage;
    FIsLargeurPagePixel = Source.FIsLargeurPagePixel;
    FCoteGauche = Source.FCoteGauche;
    FCoteDroit = Source.FCoteDroit;
    FMosaiqueCoteGauche = Source.FMosaiqueCoteGauche;
    FMosaiqueEntete = Source.FMosaiqueEntete;
    FMosaiquePiedDepage = Source.FMosaiquePiedDepage;
    FMosaiqueCoteDroit = Source.FMosaiqueCoteDroit;
    // The element is copied through its own copy operation, so this template keeps its own object
    // and owner. The raw bytes are used when either side has no element.
    if (FDVDebTableau && Source.FDVDebTableau)
        FDVDebTableau->CopySource(*Source.FDVDebTableau, TSetTypeCopie(TTypeCopie::tcAll));
    else
        FDVDebTableauBrut = Source.FDVDebTableauBrut;
    FCouleurFond = Source.FCouleurFond;
    FImageFond = Source.FImageFond;
    FUseFond = Source.FUseFond;
    FOptionDoc->AssignAttribut(*Source.FOptionDoc);
    FUseEspaceHTML = Source.FUseEspaceHTML;
}

void TDocumentTemplate::AttachedFiles(TStringList& AList) const
{
    // Two corners that resolve to the same image give one entry, and so does a file the caller's
    // list already held.
    for (const QString* nom : {&FCoinHautGauche, &FCoinHautDroite, &FCoinBasGauche, &FCoinBasDroite,
                               &FCoteGauche, &FCoteDroit, &FEntete, &FPiedDePage, &FImageFond}) {
        const QString fichier = Resolu(*nom);
        if (!fichier.isEmpty() && FileExists(fichier) && AList.IndexOf(fichier) < 0)
            AList.Add(fichier);
    }
}

// ---- the record -------------------------------------------------------------------

void TDocumentTemplate::SaveToStream(TStream& Flx)
{
    // The block is built in memory first because its size has to be written ahead of it.
    TMemoryStream bloc;
    SaveBloc(bloc);
    StreamWriteAnsiStr(Flx, FEnteteFichier);
    StreamWriteInt32(Flx, FVersion);
    // Size of a reserved area between header and block. It is written as 0, but the reader skips
    // as many bytes as it announces.
    StreamWriteInt32(Flx, 0);
    StreamWriteInt32(Flx, static_cast<qint32>(bloc.Size()));
    bloc.SaveToStream(Flx);
}

void TDocumentTemplate::LoadFromStream(TStream& Flx)
{
    if (Flx.AtEnd())
        return;
    QString signature;
    StreamReadAnsiStr(Flx, signature);
    // A foreign signature ends the read with all values unchanged; the stream then stands just
    // after that signature, not at its former position.
    if (signature.compare(FEnteteFichier, Qt::CaseInsensitive) != 0)
        return;
    // The version is read only to step over it.
    if (!Flx.AtEnd())
        StreamReadInt32(Flx);
    const qint32 reserve = Flx.AtEnd() ? 0 : StreamReadInt32(Flx);
    // The skip is limited to what is left: an announced 10 bytes with 4 remaining moves by 4, and
    // the next test then ends the read.
    if (reserve > 0)
        Flx.Seek(qMin<qint64>(reserve, Flx.Remaining()), TSeekOrigin::soCurrent);
    if (Flx.AtEnd())
        return;
    const qint32 taille = StreamReadInt32(Flx);
    if (taille > 0 && !Flx.AtEnd()) {
        // A stream of its own makes the end tests in LoadBloc stop at the end of this record
        // instead of running on into what follows it in the document.
        TMemoryStream bloc(LitOctetsDisponibles(Flx, taille));
        LoadBloc(bloc);
    }
}

// The order of these writes is the stored format and LoadBloc mirrors it line by line. A new field
// can only go at the end, where shorter blocks simply stop before it.
void TDocumentTemplate::SaveBloc(TStream& Flx)
{
    StreamWriteInt32(Flx, FLargeurPage);
    StreamWriteInt32(Flx, FLargeurCoteGauche);
    StreamWriteInt32(Flx, FLargeurCoteDroite);
    StreamWriteAnsiStr(Flx, FCoinBasDroite);
    StreamWriteAnsiStr(Flx, FFileName);
    StreamWriteAnsiStr(Flx, FCoinHautGauche);
    StreamWriteAnsiStr(Flx, FPiedDePage);
    StreamWriteAnsiStr(Flx, FCoinBasGauche);
    StreamWriteAnsiStr(Flx, FEntete);
    StreamWriteAnsiStr(Flx, FCoinHautDroite);
    StreamWriteBool(Flx, FUseLargeurPage);
    StreamWriteBool(Flx, FUseLargeurCoteDroite);
    StreamWriteBool(Flx, FUseLargeurCoteGauche);
    StreamWriteInt32(Flx, static_cast<qint32>(FAlignementPage));
    StreamWriteBool(Flx, FIsLargeurPagePixel);
    StreamWriteAnsiStr(Flx, FCoteGauche);
    StreamWriteAnsiStr(Flx, FCoteDroit);
    StreamWriteBool(Flx, FMosaiqueCoteGauche);
    StreamWriteBool(Flx, FMosaiqueEntete);
    StreamWriteBool(Flx, FMosaiquePiedDepage);
    StreamWriteBool(Flx, FMosaiqueCoteDroit);
    // Both branches write a size followed by the content, so bytes kept by a program without the
    // table class can be loaded as an element by one that has it.
    if (FDVDebTableau) {
        TMemoryStream element;
        FDVDebTableau->SaveStream(element);
        StreamWriteInt32(Flx, static_cast<qint32>(element.Size()));
        element.SaveToStream(Flx);
    } else {
        StreamWriteInt32(Flx, static_cast<qint32>(FDVDebTableauBrut.size()));
        Flx.WriteBuffer(FDVDebTableauBrut.constData(), FDVDebTableauBrut.size());
    }
    StreamWriteInt32(Flx, FCouleurFond);
    StreamWriteAnsiStr(Flx, FImageFond);
    StreamWriteBool(Flx, FUseFond);
    // The options are sized too, so the field after them can be found without understanding their
    // content.
    TMemoryStream options;
    FOptionDoc->_SaveToStream(options);
    StreamWriteInt32(Flx, static_cast<qint32>(options.Size()));
    options.SaveToStream(Flx);
    StreamWriteBool(Flx, FUseEspaceHTML);
}

void TDocumentTemplate::LoadBloc(TStream& Flx)
{
    // These three readers leave the value alone once the block is used up. After Clear that means
    // the default; when LoadFromStream is called directly it means the value the template already
    // had.
    const auto entier = [&Flx](qint32& valeur) {
        if (!Flx.AtEnd())
            valeur = StreamReadInt32(Flx);
    };
    const auto texte = [&Flx](QString& valeur) {
        if (!Flx.AtEnd())
            StreamReadAnsiStr(Flx, valeur);
    };
    const auto booleen = [&Flx](bool& valeur) {
        if (!Flx.AtEnd())
            valeur = StreamReadBool(Flx);
    };
    entier(FLargeurPage);
    entier(FLargeurCoteGauche);
    entier(FLargeurCoteDroite);
    texte(FCoinBasDroite);
    texte(FFileName);
    texte(FCoinHautGauche);
    texte(FPiedDePage);
    texte(FCoinBasGauche);
    texte(FEntete);
    texte(FCoinHautDroite);
    booleen(FUseLargeurPage);
    booleen(FUseLargeurCoteDroite);
    booleen(FUseLargeurCoteGauche);
    if (!Flx.AtEnd()) {
        // Only the low byte counts; a value beyond the known alignments is
        // damage and leaves the alignment as it was.
        const quint8 alignement = static_cast<quint8>(StreamReadInt32(Flx) & 0xFF);
        // The byte is unsigned, so a stored -1 arrives as 255 and a single upper bound is enough.
        if (alignement <= static_cast<quint8>(TPlaceImageHoriz::thRight))
            FAlignementPage = static_cast<TPlaceImageHoriz>(alignement);
    }
    booleen(FIsLargeurPagePixel);
    texte(FCoteGauche);
    texte(FCoteDroit);
    booleen(FMosaiqueCoteGauche);
    booleen(FMosaiqueEntete);
    booleen(FMosaiquePiedDepage);
    booleen(FMosaiqueCoteDroit);
    if (!Flx.AtEnd()) {
        if (FDVDebTableau) {
            // The size has not been read at this point: the element receives the stream with the
            // size still in front, whereas the other branch reads it here.
            FDVDebTableau->LoadFromStream(Flx);
        } else {
            const qint32 taille = StreamReadInt32(Flx);
            FDVDebTableauBrut = LitOctetsDisponibles(Flx, taille);
        }
    }
    entier(FCouleurFond);
    texte(FImageFond);
    booleen(FUseFond);
    if (!Flx.AtEnd()) {
        // The inner read is finished before the outer call starts, so the bytes taken are those
        // that follow the size.
        TMemoryStream options(LitOctetsDisponibles(Flx, StreamReadInt32(Flx)));
        FOptionDoc->_LoadFromStream(options);
    }
    booleen(FUseEspaceHTML);
}

void TDocumentTemplate::LoadFromFile(const QString& aFileName)
{
    Clear();
    if (!FileExists(aFileName))
        return;
    // Set before reading, so a file with a foreign signature leaves a cleared template that still
    // carries this name.
    FFileName = aFileName;
    TMemoryStream flux;
    flux.LoadFromFile(ResolveExistingPath(aFileName));
    LoadFromStream(flux);
}

void TDocumentTemplate::SaveToFile(const QString& aFileName)
{
    // The name is part of the block and must be set before SaveToStream. The file itself is
    // written only once the whole record is ready in memory.
    FFileName = aFileName;
    TMemoryStream flux;
    SaveToStream(flux);
    flux.SaveToFile(ResolvePathForWrite(aFileName));
}
