#pragma once
// The page template of a survey document: the frame of three rows of three
// cells drawn around every generated page (each cell an image or HTML file,
// found in the style folder), the table presentation the document's tables
// take over and the presentation options its options take over. The
// document stores it inside its stream; it can also live in a file of its
// own.
#include "platform/tcolor.h"
#include "platform/tobject.h"
#include "survey/model/typesobjetdv.h"

#include <memory>
#include <QByteArray>
#include <QString>

class TObjetDV;
class TOptionDoc;
class TStream;
class TStringList;

class TDocumentTemplate : public TObject
{
public:
    // The table-start element is made through the element registry with the
    // owner when that is a survey document.
    explicit TDocumentTemplate(TObject* AOwner);
    ~TDocumentTemplate() override;
    QString ClassName() const override { return QStringLiteral("TDocumentTemplate"); }

    void Clear();
    // The frame cells and settings, the table presentation and the options'
    // attributes; `CoinBasGauche` and `Entete` are taken resolved against the
    // source's style folder, the other cells as stored.
    void Assign(const TDocumentTemplate& Source);
    // The resolved frame files and background image that exist and are not
    // listed yet.
    void AttachedFiles(TStringList& AList) const;

    // The template record. Reading does not clear first and stops after a
    // signature of another template.
    void LoadFromStream(TStream& Flx);
    void SaveToStream(TStream& Flx);
    // A missing file leaves a cleared template.
    void LoadFromFile(const QString& aFileName);
    void SaveToFile(const QString& aFileName);

    // Whether the resolved file of the cell exists.
    bool IsCoinBasDroite() const;
    bool IsCoinBasGauche() const;
    bool IsCoinHautDroite() const;
    bool IsCoinHautGauche() const;
    bool IsCoteDroit() const;
    bool IsCoteGauche() const;
    bool IsEntete() const;
    bool IsPiedDePage() const;
    bool IsColonneGauche() const { return IsCoinHautGauche() || IsCoteGauche() || IsCoinBasGauche(); }
    bool IsColonneDroite() const { return IsCoinHautDroite() || IsCoteDroit() || IsCoinBasDroite(); }
    bool IsColonneCentral() const { return IsEntete() || IsPiedDePage(); }

    // Cell files: the getters answer the stored name located in the style
    // folder, the setters store the name as given.
    QString CoinBasDroite() const { return Resolu(FCoinBasDroite); }
    void SetCoinBasDroite(const QString& Value) { FCoinBasDroite = Value; }
    QString CoinBasGauche() const { return Resolu(FCoinBasGauche); }
    void SetCoinBasGauche(const QString& Value) { FCoinBasGauche = Value; }
    QString CoinHautDroite() const { return Resolu(FCoinHautDroite); }
    void SetCoinHautDroite(const QString& Value) { FCoinHautDroite = Value; }
    QString CoinHautGauche() const { return Resolu(FCoinHautGauche); }
    void SetCoinHautGauche(const QString& Value) { FCoinHautGauche = Value; }
    QString CoteDroit() const { return Resolu(FCoteDroit); }
    void SetCoteDroit(const QString& Value) { FCoteDroit = Value; }
    QString CoteGauche() const { return Resolu(FCoteGauche); }
    void SetCoteGauche(const QString& Value) { FCoteGauche = Value; }
    QString Entete() const { return Resolu(FEntete); }
    void SetEntete(const QString& Value) { FEntete = Value; }
    QString PiedDePage() const { return Resolu(FPiedDePage); }
    void SetPiedDePage(const QString& Value) { FPiedDePage = Value; }
    QString ImageFond() const { return Resolu(FImageFond); }
    void SetImageFond(const QString& Value) { FImageFond = Value; }

    const QString& EnteteFichier() const { return FEnteteFichier; }
    qint32 LargeurPage() const { return FLargeurPage; }
    void SetLargeurPage(qint32 Value) { FLargeurPage = Value; }
    qint32 LargeurCoteGauche() const { return FLargeurCoteGauche; }
    void SetLargeurCoteGauche(qint32 Value) { FLargeurCoteGauche = Value; }
    qint32 LargeurCoteDroite() const { return FLargeurCoteDroite; }
    void SetLargeurCoteDroite(qint32 Value) { FLargeurCoteDroite = Value; }
    const QString& FileName() const { return FFileName; }
    void SetFileName(const QString& Value) { FFileName = Value; }
    qint32 Version() const { return FVersion; }
    void SetVersion(qint32 Value) { FVersion = Value; }
    bool IsLargeurPagePixel() const { return FIsLargeurPagePixel; }
    void SetIsLargeurPagePixel(bool Value) { FIsLargeurPagePixel = Value; }
    TPlaceImageHoriz AlignementPage() const { return FAlignementPage; }
    void SetAlignementPage(TPlaceImageHoriz Value) { FAlignementPage = Value; }
    bool UseLargeurCoteGauche() const { return FUseLargeurCoteGauche; }
    void SetUseLargeurCoteGauche(bool Value) { FUseLargeurCoteGauche = Value; }
    bool UseLargeurPage() const { return FUseLargeurPage; }
    void SetUseLargeurPage(bool Value) { FUseLargeurPage = Value; }
    bool UseLargeurCoteDroite() const { return FUseLargeurCoteDroite; }
    void SetUseLargeurCoteDroite(bool Value) { FUseLargeurCoteDroite = Value; }
    bool MosaiqueCoteGauche() const { return FMosaiqueCoteGauche; }
    void SetMosaiqueCoteGauche(bool Value) { FMosaiqueCoteGauche = Value; }
    bool MosaiqueEntete() const { return FMosaiqueEntete; }
    void SetMosaiqueEntete(bool Value) { FMosaiqueEntete = Value; }
    bool MosaiquePiedDepage() const { return FMosaiquePiedDepage; }
    void SetMosaiquePiedDepage(bool Value) { FMosaiquePiedDepage = Value; }
    bool MosaiqueCoteDroit() const { return FMosaiqueCoteDroit; }
    void SetMosaiqueCoteDroit(bool Value) { FMosaiqueCoteDroit = Value; }
    // Null while the table-start class is not registered: its stored block
    // is then kept as read and written back unchanged.
    TObjetDV* DVDebTableau() const { return FDVDebTableau.get(); }
    // The presentation options the document's options take over.
    TOptionDoc* OptionDoc() const { return FOptionDoc.get(); }
    TColor CouleurFond() const { return FCouleurFond; }
    void SetCouleurFond(TColor Value) { FCouleurFond = Value; }
    bool UseFond() const { return FUseFond; }
    void SetUseFond(bool Value) { FUseFond = Value; }
    const QString& PathStyle() const { return FPathStyle; }
    void SetPathStyle(const QString& Value) { FPathStyle = Value; }
    bool UseEspaceHTML() const { return FUseEspaceHTML; }
    void SetUseEspaceHTML(bool Value) { FUseEspaceHTML = Value; }
    TObject* Owner() const { return FOwner; }

    // The stored cell names, as written in the record.
    const QString& CoinBasDroiteStocke() const { return FCoinBasDroite; }
    const QString& CoinBasGaucheStocke() const { return FCoinBasGauche; }
    const QString& EnteteStocke() const { return FEntete; }
    const QString& CoinHautDroiteStocke() const { return FCoinHautDroite; }
    const QString& CoteDroitStocke() const { return FCoteDroit; }
    const QString& ImageFondStocke() const { return FImageFond; }

private:
    QString Resolu(const QString& Nom) const;
    bool ExisteResolu(const QString& Nom) const;
    void SaveBloc(TStream& Flx);
    void LoadBloc(TStream& Flx);
    void NouvelElementTableau();

    QString FEnteteFichier;
    qint32 FLargeurPage = 0;
    qint32 FLargeurCoteGauche = 0;
    qint32 FLargeurCoteDroite = 0;
    QString FCoinBasDroite;
    QString FFileName;
    QString FCoinHautGauche;
    QString FPiedDePage;
    QString FCoinBasGauche;
    QString FEntete;
    QString FCoinHautDroite;
    qint32 FVersion = 0;
    bool FIsLargeurPagePixel = false;
    TPlaceImageHoriz FAlignementPage = TPlaceImageHoriz::thCenter;
    bool FUseLargeurCoteGauche = false;
    bool FUseLargeurPage = false;
    bool FUseLargeurCoteDroite = false;
    QString FCoteDroit;
    QString FCoteGauche;
    bool FMosaiqueCoteGauche = false;
    bool FMosaiqueEntete = false;
    bool FMosaiquePiedDepage = false;
    bool FMosaiqueCoteDroit = false;
    std::unique_ptr<TObjetDV> FDVDebTableau;
    QByteArray FDVDebTableauBrut;
    QString FImageFond;
    TColor FCouleurFond = 16777215;
    bool FUseFond = false;
    std::unique_ptr<TOptionDoc> FOptionDoc;
    QString FPathStyle;
    bool FUseEspaceHTML = false;
    TObject* FOwner = nullptr;
};
