import { useCallback, useRef, useState } from "react";
import type { WorkspaceAction } from "../../../model";
import type { ContentDraftForm } from "./ContentForm";
import { CONTENT_MESSAGES, SUBJECT_MESSAGES } from "./curriculumTexts";
import type { SubjectDraftForm } from "./SubjectForm";

interface FormHooks {
  dispatch: (action: WorkspaceAction) => Promise<boolean>;
  /** Called before a new subject is saved, with its trimmed title. */
  expectNewSubject: (title: string) => void;
  forgetNewSubject: () => void;
  /** Called after an edited subject was saved. */
  subjectSaved: (id: string) => void;
}

type Outcome = "saved" | "refused" | "failed";

async function attempt(run: () => Promise<boolean>): Promise<Outcome> {
  try {
    return (await run()) ? "saved" : "refused";
  } catch {
    return "failed";
  }
}

/** The subject and content forms: which one is open, its saving state and its shared error. */
export function useCurriculumForms(hooks: FormHooks) {
  const [subjectForm, setSubjectForm] = useState<SubjectDraftForm | null>(null);
  const [contentForm, setContentForm] = useState<ContentDraftForm | null>(null);
  const [saving, setSaving] = useState(false);
  const [error, setError] = useState("");
  // Each opening starts the form afresh, even over a form of the same kind. A save that ends
  // after its form was left (Escape, then another form) no longer touches the form shown.
  const [openings, setOpenings] = useState(0);
  const opening = useRef(0);

  const startOpening = useCallback(() => {
    opening.current += 1;
    setOpenings(opening.current);
    setSaving(false);
    setError("");
  }, []);

  const openSubjectForm = useCallback(
    (draft: SubjectDraftForm) => {
      startOpening();
      setContentForm(null);
      setSubjectForm(draft);
    },
    [startOpening],
  );

  const openContentForm = useCallback(
    (draft: ContentDraftForm) => {
      startOpening();
      setSubjectForm(null);
      setContentForm(draft);
    },
    [startOpening],
  );

  const closeForms = useCallback(() => {
    setSubjectForm(null);
    setContentForm(null);
  }, []);

  async function saveSubject(draft: SubjectDraftForm) {
    const title = draft.title.trim();
    if (title === "") {
      setError(SUBJECT_MESSAGES.emptyTitle);
      return;
    }
    setSaving(true);
    const isNew = draft.id === undefined;
    if (isNew) hooks.expectNewSubject(title);
    const subject = { title, description: draft.description.trim(), color: draft.color };
    const submitted = opening.current;
    const outcome = await attempt(() =>
      hooks.dispatch({ type: "subject.save", id: draft.id, subject }),
    );
    if (outcome === "saved" && draft.id !== undefined) hooks.subjectSaved(draft.id);
    if (outcome === "refused" && isNew) hooks.forgetNewSubject();
    if (submitted !== opening.current) return;
    if (outcome === "saved") setSubjectForm(null);
    else setError(outcome === "refused" ? SUBJECT_MESSAGES.refused : SUBJECT_MESSAGES.failed);
    setSaving(false);
  }

  async function saveContent(draft: ContentDraftForm) {
    const title = draft.title.trim();
    if (title === "") {
      setError(CONTENT_MESSAGES.emptyTitle);
      return;
    }
    setSaving(true);
    const node = { title, subjectId: draft.subjectId, parentId: draft.parentId };
    const submitted = opening.current;
    const outcome = await attempt(() => hooks.dispatch({ type: "node.save", id: draft.id, node }));
    if (submitted !== opening.current) return;
    if (outcome === "saved") setContentForm(null);
    else setError(outcome === "refused" ? CONTENT_MESSAGES.refused : CONTENT_MESSAGES.failed);
    setSaving(false);
  }

  return {
    subjectForm,
    contentForm,
    saving,
    error,
    formKey: openings,
    openSubjectForm,
    openContentForm,
    closeForms,
    saveSubject,
    saveContent,
  };
}
