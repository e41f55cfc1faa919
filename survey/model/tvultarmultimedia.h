#pragma once
// The media of a question or an answer of the survey document: picture,
// video, sound, text file, external program, sub-questionnaire and web link,
// with the display codes of the classic questionnaire, which it converts to
// and from the classic question's multimedia items. Make objects with
// `New<T>()`.
#include "base/tobjectwithstream.h"

#include <QString>

class TObjetDV;
class TStringList;
class TVultarQuestion;

class TVultarMultimedia : public TObjectWithStream
{
public:
    // The holder: a question or answer element, the document, or none.
    explicit TVultarMultimedia(TObject* AOwner = nullptr) : FOwner(AOwner) {}
    // An element's own media: the element is named as such, which spares
    // finding it again among the owner's bases once it is whole.
    TVultarMultimedia(TObject* AOwner, const TObjetDV* Element)
        : FOwner(AOwner), FElementProprietaire(Element)
    {
    }
    QString ClassName() const override { return QStringLiteral("TVultarMultimedia"); }

    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    void Init() override;
    void Assign(const TVultarMultimedia& source);

    // `Position` from the holder's place among its parent's children.
    void MajIndex();
    // Fills the fields from the items the classic question holds at
    // `Position`; absent items leave them alone.
    void SetVultarQuestion(const TVultarQuestion& tvq);
    // Adds to the classic question one item per path that is set.
    void GetVultarQuestion(TVultarQuestion& tvq) const;
    // The label with the settings of its leading brace block ("{@width=...}")
    // completed from the media's layout, renderer, size, information text
    // and picture.
    QString AppendTextPCE(const QString& libelle, bool useImageBasePath, const QString& basePath);
    // Adds the picture a label shows (display code 8); true when added.
    bool AttachedFilesPCE(TStringList& ts) const;

    TObject* Owner() const { return FOwner; }
    // Resolved through the holder's document.
    QString CheminImage() const;
    void SetCheminImage(const QString& value) { FCheminImage = value; }
    const QString& LienWeb() const { return FAdresseWeb; }
    // An empty link leaves the current one.
    void SetLienWeb(const QString& value);

    // 1-based position in the classic question: 0 for the question, n for
    // answer n.
    qint32 Position = 0;
    // Images of a label: -1 none, 0 horizontal, 1 tile, 2 fixed horizontal.
    qint32 Layout = -1;
    // Display codes: 8 puts the picture in a label's settings; 22 to 25
    // choose the label renderer.
    qint32 AffichageImage = 0;
    QString CheminVideo;
    qint32 AffichageVideo = 0;
    QString CheminSon;
    qint32 AffichageSon = 0;
    QString CheminTexte;
    qint32 AffichageTexte = 0;
    QString CheminExecutable;
    qint32 AffichageExecutable = 0;
    QString QuestionnaireVultar;
    bool DimensionAutomatique = true; // not reset by Init
    qint32 LaLargeur = 0;
    qint32 LaHauteur = 0;
    // Set by `AppendTextPCE`, not stored.
    QString BasePath;
    bool UseImageBasePath = false;

private:
    TObject* FOwner;
    // The holder once it was found to be an element: it stays one, and the
    // check by class name cost more than the rest of each answer's reset.
    const TObjetDV* FElement = nullptr;
    const TObjetDV* FElementProprietaire = nullptr;
    QString FCheminImage;
    QString FAdresseWeb;
};
