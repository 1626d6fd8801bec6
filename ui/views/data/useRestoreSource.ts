import { useRef, useState } from "react";
import { readBackupText, type Workspace } from "../../../model";
import { readTextFile } from "../../shell/textFiles";
import { FILE_READ_FAILED, operationErrorText } from "./dataTexts";

interface Feedback {
  setError: (text: string) => void;
  setMessage: (text: string) => void;
}

/**
 * The backup text (typed, pasted, read from a file or a host copy) and the workspace previewed
 * from it. Every choice, host read and edit takes a new read number; a read that finishes under
 * an older number is dropped, so it never replaces newer text.
 */
export function useRestoreSource({ setError, setMessage }: Feedback) {
  const [text, setText] = useState("");
  const [preview, setPreview] = useState<Workspace | null>(null);
  const [chosenName, setChosenName] = useState("");
  // The host copy the text was read from; null for a typed, pasted or chosen text.
  const [copyName, setCopyName] = useState<string | null>(null);
  const readCounter = useRef(0);

  function clearFeedback() {
    setError("");
    setMessage("");
  }

  /** Starts a read and returns a test that tells whether it is still the latest one. */
  function beginRead(): () => boolean {
    readCounter.current += 1;
    const mine = readCounter.current;
    return () => readCounter.current === mine;
  }

  async function chooseFile(file: File | undefined) {
    if (!file) return;
    const current = beginRead();
    setPreview(null);
    clearFeedback();
    let fileText: string;
    try {
      fileText = await readTextFile(file);
    } catch {
      if (current()) setError(FILE_READ_FAILED);
      return;
    }
    if (!current()) return;
    // The text changes as an edit would change it: a preview validated meanwhile from the text
    // before is dropped with it.
    edit(fileText);
    setChosenName(file.name);
  }

  function edit(value: string) {
    readCounter.current += 1;
    setText(value);
    setPreview(null);
    setChosenName("");
    setCopyName(null);
    clearFeedback();
  }

  function validate() {
    clearFeedback();
    setPreview(null);
    try {
      setPreview(readBackupText(text));
    } catch (reason) {
      setError(operationErrorText(reason));
    }
  }

  /**
   * Starts reading a host copy, as `beginRead`. The preview shown goes at once, as when a file is
   * chosen: should the copy fail to read, nothing but the copy checked may be restored.
   */
  function beginCopyRead(): () => boolean {
    const current = beginRead();
    setPreview(null);
    return current;
  }

  /** Puts a host copy, already read, in place as if it had been chosen. */
  function showHostCopy(name: string, copyText: string, workspace: Workspace) {
    setText(copyText);
    setPreview(workspace);
    setChosenName(name);
    setCopyName(name);
  }

  function clear() {
    setText("");
    setPreview(null);
    setChosenName("");
    setCopyName(null);
  }

  return {
    text,
    preview,
    chosenName,
    copyName,
    beginCopyRead,
    chooseFile,
    edit,
    validate,
    showHostCopy,
    clear,
  };
}
