#pragma once

#include "report/ui/NumericEdit.h"

#include <QPointer>
#include <QRect>
#include <QTableView>

class CNumericEdit;

// A list of rows in which one value per row can be edited in place: a click on a row's
// first column opens a numeric editor over the edit column of an editable row; Enter applies
// the value and moves down to the next editable row, Escape cancels. Derived lists say which
// rows are editable and what a value does.
class CEditableListCtrl : public QTableView
{
    Q_OBJECT
public:
    explicit CEditableListCtrl(QWidget *parent = nullptr);
    ~CEditableListCtrl() override;

    // Low byte: editing enabled; high byte: clicks pass on to ordinary row selection.
    virtual void SetEditFlags(quint16 flags);
    virtual void OnEditEnded() {}
    virtual bool CanEdit() { return true; }
    virtual void OnEditStarted() {}
    virtual void ApplyEditedValue(double value) = 0;
    virtual int GetEditRow() const { return m_editRow; }
    // Opens the editor on the edit row, when CanEdit allows.
    virtual void BeginEdit();
    // The editor's rectangle: the edit column of the edit row.
    virtual QRect GetEditRect() const;
    virtual int GetEditColumn() const { return 0; }
    virtual bool IsRowEditable(int row) const = 0;
    virtual double GetEditValue(int row) const = 0;
    // The bounds of the row being edited.
    virtual QRect GetEditItemRect() const { return m_editItemRect; }

    bool IsEditingEnabled() const { return m_editingEnabled; }
    bool PassesClicksOn() const { return m_passClicksOn; }
    CNumericEdit *Editor() const { return m_editor; }
    // Ends an open edit as if the editor lost the focus (its value is applied once).
    void CloseEditor();
    // Closes an open editor without applying anything.
    void DiscardEditor();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    // The left button on a row, when clicks do not pass on.
    virtual void OnLeftClick(const QPoint &pos);
    void SetEditRow(int row) { m_editRow = row; }

private:
    void OnEditorEnded();

    QRect m_editItemRect;
    bool m_editingEnabled = false;
    bool m_passClicksOn = false;
    int m_editRow = -1;
    QPointer<CNumericEdit> m_editor;
};
