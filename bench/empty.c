/* The floor for any program linked as it is (dynamically, or statically on musl): starting and
   ending it. */
int main(void)
{
    return 0;
}
