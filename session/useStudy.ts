import { useContext } from "react";
import { StudyContext, type StudyValue } from "./studyContext";

export function useStudy(): StudyValue {
  const value = useContext(StudyContext);
  if (!value) {
    throw new Error("useStudy deve ser utilizado dentro de StudyProvider.");
  }
  return value;
}
